import QtQuick
import Pexa
import Pexa.Account

// Shows or hides the password characters.
IconButton {
    id: eye
    property SignInController signIn: null
    readonly property bool hidden: signIn ? signIn.obscurePassword : true
    objectName: "eyeButton"
    width: 36
    text: hidden ? Translation.t("Show password") : Translation.t("Hide password")
    asset: hidden ? "assets/images/invisible_course.svg" : "assets/images/visiblepw.svg"
    vector: true
    fit: Image.PreserveAspectFit
    inset: 6
    onClicked: if (signIn) signIn.togglePasswordView()
}
