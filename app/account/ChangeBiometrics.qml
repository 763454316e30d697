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
    // Read once as the dialog is made; a toggle then owns the value.
    property bool face: drawer ? drawer.biometricFlag("face") : true
    property bool finger: drawer ? drawer.biometricFlag("finger") : true
    title: Translation.t("Biometrics")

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
            id: toggle
            Accessible.onPressAction: Press.click(toggle)
            Keys.onPressed: (event) => Press.key(toggle, event)
            objectName: "biometricSwitch"
            checked: row.on
            Accessible.name: row.label
            onToggled: row.toggled()
            indicator: Rectangle {
                implicitWidth: 48
                implicitHeight: 26
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: 13
                color: toggle.checked ? Theme.brand : Theme.placeholder
                Behavior on color { ColorAnimation { duration: 200 } }
                Rectangle {
                    width: 22
                    height: 22
                    radius: 11
                    y: 2
                    x: toggle.checked !== toggle.mirrored ? parent.width - width - 2 : 2
                    color: Theme.background
                    Behavior on x { NumberAnimation { duration: 200 } }
                }
            }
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
