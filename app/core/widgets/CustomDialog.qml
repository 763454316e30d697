import QtQuick
import QtQuick.Controls
import Pexa

// The decorated frame: a white card with a notch in its top edge, stars above
// and a round white badge raised in the notch holding the image or `badge`.
Item {
    id: dialog
    objectName: "customDialog"
    property int dialogId: 0
    property string image
    property bool withImage: true
    property bool isAnimation: false
    property string body              // a view of core/widgets, by name
    property var bodyProperties: ({})
    property Component bodyComponent  // or a component given by a page
    property Component badge
    property string badgeView         // or a view of core/widgets, by name

    readonly property real w: AppShell.width
    readonly property real cardWidth: Constans.isLargeScreen ? w / 3.24 : w
    readonly property real badgeSize: cardWidth * (Constans.isLargeScreen ? 0.26 : 0.22)

    width: cardWidth
    height: card.y + card.height

    Image {
        id: stars
        objectName: "dialogStars"
        source: "qrc:/assets/images/stars.svg"
        anchors.horizontalCenter: parent.horizontalCenter
        width: dialog.cardWidth * 0.6
        height: status === Image.Ready ? dialog.badgeSize * 0.5 : 0
        fillMode: Image.PreserveAspectFit
    }

    Rectangle {
        id: card
        y: stars.height + dialog.badgeSize / 2
        width: dialog.cardWidth
        height: bodyLoader.height + dialog.badgeSize / 2 + 20
        radius: 16
        color: Theme.background
        border.color: Theme.cardBorder

        Loader {
            id: bodyLoader
            y: dialog.badgeSize / 2 + 10
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: dialog.bodyComponent
            Component.onCompleted: {
                if (dialog.body !== "") {
                    const props = Object.assign({}, dialog.bodyProperties)
                    props.dialogId = dialog.dialogId
                    setSource(Qt.resolvedUrl(dialog.body + ".qml"), props)
                }
            }
        }
    }

    // The notch: the badge's white ring sits half above the card's edge.
    Rectangle {
        id: badgeRing
        objectName: "dialogBadge"
        width: dialog.badgeSize
        height: width
        radius: width / 2
        color: Theme.background
        border.color: Theme.cardBorder
        anchors.horizontalCenter: card.horizontalCenter
        y: card.y - height / 2

        Rectangle {
            objectName: "dialogImageCircle"
            visible: dialog.withImage
            anchors.centerIn: parent
            width: parent.width * 0.78
            height: width
            radius: width / 2
            color: Theme.pictureBackground

            Image {
                id: picture
                objectName: "dialogPicture"
                anchors.centerIn: parent
                visible: !dialog.isAnimation
                source: dialog.withImage && !dialog.isAnimation && dialog.image !== "" ? "qrc:/" + dialog.image : ""
                width: parent.width * 0.6
                height: width
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
            // A picture that is not in the assets yet: a plain mark, not an empty circle.
            Text {
                objectName: "missingPicture"
                anchors.centerIn: parent
                visible: !dialog.isAnimation && picture.status !== Image.Ready
                text: "!"
                color: Theme.primary
                font.pixelSize: parent.width * 0.5
                font.bold: true
            }
            // The done animation, drawn as a tick that scales in.
            Text {
                anchors.centerIn: parent
                visible: dialog.isAnimation
                text: "\u2714"
                color: Theme.success
                font.pixelSize: parent.width * 0.5
                NumberAnimation on scale { running: dialog.isAnimation; from: 0; to: 1; duration: 600; easing.type: Easing.OutBack }
            }
        }
        Loader {
            objectName: "dialogBadgeView"
            anchors.centerIn: parent
            active: !dialog.withImage
            sourceComponent: dialog.badge
            source: dialog.badgeView !== "" ? Qt.resolvedUrl(dialog.badgeView + ".qml") : ""
        }
    }
}
