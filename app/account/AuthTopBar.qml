import QtQuick
import Pexa
import Pexa.Account

// The top bar of the sign-in pages: a back button (or an empty square in its
// place) and the language drop-down on the other side.
Item {
    id: bar
    property bool showBack: true
    signal backPressed()
    readonly property AppController app: Registry.find("AppController") as AppController
    readonly property SignInController signIn: Registry.find("SignInController") as SignInController

    implicitHeight: 56

    IconButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        visible: bar.showBack
        enabled: bar.showBack
        text: Translation.t("Return")
        asset: "assets/images/arrow-left.svg"
        vector: true
        tint: Theme.text
        mirrorInRtl: true
        onClicked: bar.backPressed()
    }
    LanguageButton {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        languages: bar.app ? bar.app.languageNames : []
        selectedIndex: bar.app ? bar.app.languageIndex : 0
        onChanged: (name) => { if (bar.signIn) bar.signIn.chooseLanguage(name) }
    }
}
