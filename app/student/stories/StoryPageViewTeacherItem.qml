import QtQuick
import Pexa.Student.Stories

// One group's page of the teacher's story pages; its live mark is 60 wide.
StoryPageViewItem {
    liveMarkWidth: 60
}
