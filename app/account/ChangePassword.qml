import QtQuick
import Pexa
import Pexa.Account

// The new password twice; the text lives in the drawer controller, so it is
// still there when the dialog opens again.
SettingsPanel {
    id: dialog
    objectName: "changePassword"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property bool saved: drawer ? drawer.changePasswordFormSaved : false
    readonly property string newPassword: drawer ? drawer.newPasswordController : ""
    readonly property string confirmPassword: drawer ? drawer.confirmPasswordController : ""
    title: Translation.t("Change Password")

    component Eye: IconButton {
        property bool hidden: true
        width: 36
        height: 36
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        text: hidden ? Translation.t("Show password") : Translation.t("Hide password")
        asset: hidden ? "assets/images/invisible_course.svg" : "assets/images/visiblepw.svg"
        vector: true
        fit: Image.PreserveAspectFit
        inset: 6
    }

    AuthField {
        objectName: "newPasswordField"
        width: parent.width
        hint: Translation.t("New Password")
        text: dialog.newPassword
        filled: dialog.drawer ? dialog.drawer.newPasswordFilled : false
        password: true
        obscure: dialog.drawer ? dialog.drawer.hideNewPassword : true
        leftToRight: true
        error: dialog.saved ? Validator.validatePassword(dialog.newPassword) : ""
        onEdited: (value) => {
            dialog.drawer.newPasswordController = value
            dialog.drawer.newPasswordFilled = value !== ""
        }
        trailing: Eye {
            objectName: "newPasswordEye"
            hidden: dialog.drawer ? dialog.drawer.hideNewPassword : true
            onClicked: dialog.drawer.togglePasswordView(MyDrawerController.HideNewPassword)
        }
    }
    AuthField {
        objectName: "confirmPasswordField"
        width: parent.width
        hint: Translation.t("Repeat new Password")
        text: dialog.confirmPassword
        filled: dialog.drawer ? dialog.drawer.confirmPasswordFilled : false
        password: true
        obscure: dialog.drawer ? dialog.drawer.hideConfirmPassword : true
        leftToRight: true
        error: dialog.saved ? Validator.validatePasswordConf(dialog.confirmPassword, dialog.newPassword) : ""
        onEdited: (value) => {
            dialog.drawer.confirmPasswordController = value
            dialog.drawer.confirmPasswordFilled = value !== ""
        }
        trailing: Eye {
            objectName: "confirmPasswordEye"
            hidden: dialog.drawer ? dialog.drawer.hideConfirmPassword : true
            onClicked: dialog.drawer.togglePasswordView(MyDrawerController.HideConfirmPassword)
        }
    }
    DialogButton {
        objectName: "savePasswordButton"
        width: parent.width
        text: Translation.t("Save")
        tint: Theme.brand
        enabled: dialog.drawer ? !dialog.drawer.loading : false
        onClicked: dialog.drawer.submitPasswordChange()
    }
}
