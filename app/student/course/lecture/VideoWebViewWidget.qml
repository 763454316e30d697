import QtQuick
import Pexa

// The in-page video view. This platform has no in-page web view: the video's
// thumbnail stands in its place and the video page plays the video.
Item {
    id: view
    objectName: "videoWebViewWidget"
    property var video: ({})
    property var course: null
    // Called with the web view's controller once made; never here.
    property var onViewCreated: null
    MyCachedNetworkImage {
        objectName: "videoWebViewThumbnail"
        anchors.fill: parent
        source: view.video.thumbnail ?? ""
    }
}
