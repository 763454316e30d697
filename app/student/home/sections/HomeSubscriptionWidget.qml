import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// One of the student's subscriptions: continue the course or the lecture, or
// say why it is closed.
Tappable {
    id: card
    property var subscription: ({})
    readonly property real w: AppShell.width
    readonly property string title: Translation.name(subscription.name)
    readonly property string level: Translation.name(subscription.second_category_name)
    objectName: "subscriptionCard"
    width: w / 4.96
    height: w / 15.2
    padding: 0
    text: title
    Accessible.name: title + " " + Translation.t("Continue") + " " + Translation.t("Journey")
    onClicked: HomeSectionRules.openSubscription(subscription)
    background: Rectangle { radius: 4; color: Theme.pageGround }
    // Not the contentItem: the ids would make a deferred assignment immediate.
    Row {
        anchors.fill: parent
        spacing: card.w / 160
        AppIcon {
            height: card.height
            width: height * 0.35
            asset: "assets/images/subscriptions_bar.svg"
            vector: true
        }
        Column {
            width: card.width - card.height * 0.35 - continueBox.width - 3 * card.w / 160
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.w / 400
            Label {
                width: parent.width
                text: card.title
                font.weight: Font.Bold
                font.pixelSize: card.w / 115
                font.family: AppShell.fontFor(card.title)
                maximumLineCount: card.w > 1100 ? 4 : 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Row {
                width: parent.width
                spacing: 4
                AppIcon {
                    width: card.w / 120
                    height: width
                    asset: "assets/images/fa-solid_university.svg"
                    vector: true
                }
                Label {
                    text: Translation.t(card.level)
                    color: Theme.struckPrice
                    font.pixelSize: card.w / 140
                    elide: Text.ElideRight
                }
            }
        }
        Column {
            id: continueBox
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: card.w / 70
                height: width
                asset: "assets/images/continue_journey.svg"
                vector: true
            }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: Translation.t("Continue"); font.pixelSize: card.w / 140; color: Theme.brand }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: Translation.t("Journey"); font.pixelSize: card.w / 140; color: Theme.brand }
        }
    }
}
