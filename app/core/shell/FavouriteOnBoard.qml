import QtQuick
import Pexa

// The heart of a course that is a favourite (Constans.favouriteOnArtboard).
HeartAnimation {
    objectName: "favouriteOnBoard"
    filled: true
}
