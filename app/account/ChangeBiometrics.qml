import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Account

// Two stored switches; nothing on this platform signs in with them.
SettingsPanel {
    id: dialog
    objectName: "changeBiometrics"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    property bool face: false
    property bool finger: false
    title: Translation.t("Biometrics")

    Component.onCompleted: {
        if (!drawer)
            return
        face = drawer.biometricFlag("face")
        finger = drawer.biometricFlag("finger")
    }

    component BiometricRow: RowLayout {
        id: row
        property string asset: ""
        property string label: ""
        property bool on: false
        signal toggled()
        width: parent ? parent.width : 0
        spacing: 12
        AppIcon {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            asset: row.asset
            vector: true
        }
        Label {
            Layout.fillWidth: true
            text: row.label
            font.pixelSize: 16
            color: Theme.text
        }
        Switch {
            objectName: "biometricSwitch"
            checked: row.on
            Accessible.name: row.label
            onToggled: row.toggled()
        }
    }

    BiometricRow {
        objectName: "faceRow"
        asset: "assets/images/face.svg"
        label: Translation.t("Face ID")
        on: dialog.face
        onToggled: {
            dialog.face = !dialog.face
            dialog.drawer.setBiometricFlag("face", dialog.face)
        }
    }
    BiometricRow {
        objectName: "fingerRow"
        asset: "assets/images/finger.svg"
        label: Translation.t("finger print")
        on: dialog.finger
        onToggled: {
            dialog.finger = !dialog.finger
            dialog.drawer.setBiometricFlag("finger", dialog.finger)
        }
    }
}
