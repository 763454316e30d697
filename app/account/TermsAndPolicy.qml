pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The terms (kind 1) or the privacy policy (kind 2), loaded on opening; the
// loader shows until the text of this load has arrived.
Rectangle {
    id: page
    objectName: "termsAndPolicyPage"
    color: Theme.pictureBackground
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property real w: AppShell.width
    property string title: ""
    property int kind: 0
    readonly property bool loaded: drawer ? drawer.dataLoaded === true : false
    readonly property string source: !drawer ? "" : kind === 1 ? drawer.termsText : kind === 2 ? drawer.privacyText : ""
    // Windows line ends become paragraphs; nothing in it fetches or runs anything.
    readonly property string html: RichText.html(source)

    Component.onCompleted: {
        const args = Router.arguments
        title = args["title"] || ""
        kind = args["kind"] || 0
        if (!drawer)
            return
        if (kind === 1)
            drawer.loadTerms()
        else
            drawer.loadPrivacyPolicy()
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t(page.title)
        prePage: Translation.t("Settings")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: sheet.height + 48
        clip: true

        Rectangle {
            id: sheet
            x: page.w / 40
            y: 24
            width: parent.width - 2 * x
            height: Math.max(body.y + body.height + 32, 360)
            radius: 12
            color: Theme.background

            LoaderView {
                objectName: "termsLoader"
                visible: (page.kind === 1 || page.kind === 2) && !page.loaded
                y: 32
                width: parent.width
                height: 300
            }
            Label {
                id: body
                objectName: "documentText"
                visible: (page.kind === 1 || page.kind === 2) && page.loaded
                x: 32
                y: 32
                width: parent.width - 64
                text: page.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: Theme.text
                font.pixelSize: 16
                font.family: AppShell.fontFor(page.source)
                onLinkActivated: (link) => page.drawer.openDocumentLink(link, page.kind === 1)
                HoverHandler { cursorShape: body.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
    }
}
