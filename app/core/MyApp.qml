import QtQuick
import QtQuick.Controls
import Pexa

// The root view: theme, text direction and font by language, the navigation
// stack that follows the router, and the overlay layers above every page.
// Pages and overlays inherit the font; popups set it themselves.
Control {
    id: root
    font.family: AppShell.fontFamily
    // Escape (and the back key) that no page took is the program's back step.
    focus: true
    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    readonly property bool rightToLeft: AppShell.rightToLeft
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    palette.window: Theme.background
    palette.base: Theme.background
    palette.text: Theme.text
    palette.windowText: Theme.text
    palette.button: Theme.primary
    palette.buttonText: Theme.textOnPrimary
    palette.highlight: Theme.primary
    palette.placeholderText: Theme.hint

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
    }

    Connections {
        target: Router
        function onNavigate(op, page, args) {
            switch (op) {
            case Router.Push:
                stack.push(page)
                break
            case Router.Replace:
                LeavingPage.set(stack.currentItem)
                stack.replace(page)
                break
            case Router.ReplaceAll:
                stack.clear(StackView.Immediate)
                stack.push(page, {}, StackView.Immediate)
                break
            case Router.Pop:
                LeavingPage.set(stack.pop())
                break
            }
        }
    }

    // Texts are looked up when a page is built: a new language rebuilds every
    // page of the stack; direction and font follow through their bindings.
    Connections {
        target: AppShell
        function onLanguageChanged() {
            stack.clear(StackView.Immediate)
            const pages = Router.pages()
            // Each page reads its own arguments (Router.pageArguments) while it is built.
            for (let i = 0; i < pages.length; ++i) {
                Router.setBuildingIndex(i)
                stack.push(pages[i], {}, StackView.Immediate)
            }
            Router.setBuildingIndex(-1)
        }
    }

    // Overlay layers, from below: feature tours, the message bar and loading
    // overlay, short notices around everything. Nothing of them shows in the
    // first frame: each is built in the background after it, or at once when
    // it is wanted before that (a Loader turned synchronous finishes at once).
    property bool firstFrameShown: false
    Connections {
        target: root.Window.window
        enabled: !root.firstFrameShown
        function onFrameSwapped() { root.firstFrameShown = true }
    }
    Item {
        id: featureTourLayer
        objectName: "featureTourLayer"
        anchors.fill: parent
        z: 5
        Loader {
            readonly property bool wanted: FeatureTour.active
            anchors.fill: parent
            active: root.firstFrameShown || wanted
            asynchronous: !wanted
            sourceComponent: Component { FeatureTourLayer {} }
        }
    }
    Item {
        id: overlayLayer
        objectName: "overlayLayer"
        anchors.fill: parent
        z: 10
        Loader {
            readonly property bool wanted: AppOverlay.dialogs.length > 0 || AppOverlay.loading || AppOverlay.barVisible
            anchors.fill: parent
            active: root.firstFrameShown || wanted
            asynchronous: !wanted
            sourceComponent: Component { OverlayHost {} }
        }
        Loader {
            id: picker
            active: root.firstFrameShown
            asynchronous: true
            sourceComponent: Component { ImagePickerHost {} }
        }
        // A pick asked before the picker was built: built now, then opened.
        Connections {
            target: ImagePicker
            enabled: picker.status !== Loader.Ready
            function onPickRequested() {
                picker.asynchronous = false
                picker.active = true
                (picker.item as ImagePickerHost).open()
            }
        }
    }
    Item {
        id: toastLayer
        objectName: "toastLayer"
        anchors.fill: parent
        z: 20
        Loader {
            readonly property bool wanted: AppToast.visible
            anchors.fill: parent
            active: root.firstFrameShown || wanted
            asynchronous: !wanted
            sourceComponent: Component { ToastLayer {} }
        }
    }

    Component.onCompleted: {
        Constans.getAriveCart()
        Constans.getAriveFav()
    }

}
