import QtQuick
import Pexa

// The heart of a course that is not a favourite (Constans.favouriteOffArtboard).
HeartAnimation {
    objectName: "favouriteOffBoard"
    filled: false
}
