import QtQuick
import QtQuick.Controls
import QtWebEngine
import Pexa
import Pexa.Student.Checkout

// The payment provider's pages; the address the main frame reports tells the
// outcome ("completed" paid, "failed" not paid).
Item {
    id: page
    objectName: "webViewContainer"
    focus: true
    readonly property real w: AppShell.width
    property string link

    PaymentPageState {
        id: state
    }

    Rectangle {
        id: bar
        objectName: "paymentAppBar"
        width: parent.width
        height: 56
        color: Theme.brand

        IconButton {
            objectName: "paymentBack"
            visible: state.backArrow
            text: Translation.t("Back")
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            tint: Theme.textOnPrimary
            onClicked: Router.back()
        }
        Label {
            objectName: "paymentTitle"
            anchors.centerIn: parent
            text: state.shownTitle
            color: Theme.textOnPrimary
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }

    WebEngineView {
        id: web
        objectName: "paymentWebView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        settings.javascriptCanOpenWindows: false
        // The keys go to the provider's page once it shows: a keyboard or
        // screen reader user follows its links with Enter.
        activeFocusOnTab: true
        onLoadingChanged: info => {
            if (info.status === WebEngineView.LoadSucceededStatus)
                web.forceActiveFocus()
        }
        // Only the main frame's address is reported here; page text never counts.
        onUrlChanged: state.report(url)
        onNavigationRequested: request => {
            if (!state.mayNavigate(request.url))
                request.reject()
        }
        // A new window opens in this view, under the same address rule.
        onNewWindowRequested: request => {
            if (state.mayNavigate(request.requestedUrl))
                web.url = request.requestedUrl
        }
    }

    Component.onCompleted: {
        const args = Router.arguments
        state.title = args.title ?? "processing"
        state.fromActive = args.fromActive === true
        page.link = args.paymentLink ?? ""
    }
    // The link loads after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (state.open(page.link))
                web.url = page.link
        }
    }
}
