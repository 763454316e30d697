import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// The desktop lecture video: the host's player page in a web view, polled
// once a second; closes with the watch result. The back control is there
// from the first frame, also while loading and after a failure.
Item {
    id: page
    objectName: "videoWebViewWindowsPage"
    focus: true
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    readonly property VideoWindowsState pageState: player.videoState

    VideoHostPlayer {
        id: player
        anchors.fill: parent
    }

    RoundBackButton {
        objectName: "videoBackButton"
        diameter: page.w / 30
        x: page.LayoutMirroring.enabled ? page.width - width - 12 : 12
        y: 8
        onClicked: page.pageState.closeByButton()
    }

    Keys.onEscapePressed: pageState.backRequested()
    Keys.onBackPressed: pageState.backRequested()

    Component.onCompleted: {
        args = Router.arguments
        player.url = args.url ?? ""
        player.video = args.video
        player.copyrightJs = args.copyrightJs ?? ""
        player.begin()
    }
}
