pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// "/BillingDetails": one order's invoices, its contents and the payment of the ticked invoices.
FocusScope {
    id: page
    objectName: "billingDetailsPage"
    readonly property real w: AppShell.width
    readonly property BillingController controller: Registry.find("BillingController") as BillingController
    property int orderId: 0
    property string orderName: ""
    property var isSubscription: undefined
    property bool showContents: false
    readonly property var details: controller ? controller.billingDetails : ({})
    readonly property var payments: details.payments ?? []
    readonly property var contents: details.contents ?? ({})
    readonly property bool showPay: controller !== null && controller.selectedPaymentIds.length > 0

    Component.onCompleted: {
        const args = Router.pageArguments
        page.orderId = args.id ?? 0
        page.isSubscription = args.is_subscription
        page.orderName = args.name ?? ""
        page.controller?.clearDetailsSelection()
    }
    // After the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: page.controller?.loadDetails(page.orderId)
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: page.orderName
        fromBilling: false
        prePage: Translation.t("Billing")
    }

    BillingDetailsLoading {
        objectName: "billingDetailsLoading"
        visible: page.controller === null || page.controller.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    Label {
        objectName: "detailsError"
        visible: page.controller !== null && !page.controller.loading && page.controller.detailsFailed
        anchors.centerIn: parent
        text: Translation.t("The order could not be loaded")
        color: Theme.failure
        font.pixelSize: 16
    }

    Flickable {
        id: scroll
        objectName: "detailsScroll"
        visible: page.controller !== null && !page.controller.loading && !page.controller.detailsFailed
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + 140
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            width: scroll.width
            Repeater {
                model: page.payments
                BillingDetailsItem {
                    required property var modelData
                    required property int index
                    width: body.width
                    position: index
                    payment: modelData
                    controller: page.controller
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.menuBorder }

            Tappable {
                id: contentsHeader
                objectName: "contentsHeader"
                visible: page.isSubscription === 1
                x: page.w / 40
                width: body.width - 2 * x
                height: 56
                text: Translation.t("Contents")
                Accessible.name: text
                onClicked: page.showContents = !page.showContents
                contentItem: Row {
                    spacing: 10
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: contentsHeader.text
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: Theme.textDark
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        radius: 13
                        color: Theme.background
                        border.color: Theme.cardBorder
                        AppIcon {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            asset: "assets/images/arrow_below.svg"
                            vector: true
                            rotation: page.showContents ? 180 : 0
                        }
                    }
                }
            }

            Column {
                objectName: "contentsBlock"
                visible: page.isSubscription === 1 && page.showContents
                x: page.w / 40
                width: body.width - 2 * x
                spacing: 6
                Repeater {
                    model: [
                        { heading: "Courses", key: "courses", second: 0 },
                        { heading: "Sub-Courses", key: "sub_courses", second: 1 },
                        { heading: "Services", key: "services", second: 2 },
                        { heading: "lectures", key: "lectures", second: 2 },
                        { heading: "Active Class", key: "active_classes", second: 2 }
                    ]
                    Column {
                        id: section
                        required property var modelData
                        readonly property var entries: page.contents[modelData.key] ?? []
                        objectName: "contents_" + modelData.key
                        visible: entries.length > 0
                        width: parent.width
                        spacing: 6
                        bottomPadding: 10
                        Row {
                            width: parent.width
                            spacing: 8
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: Theme.muted
                            }
                            Label {
                                text: Translation.t(section.modelData.heading)
                                color: Theme.muted
                                font.pixelSize: 14
                            }
                        }
                        Repeater {
                            model: section.entries
                            Column {
                                id: entry
                                required property var modelData
                                readonly property bool withdrawn: modelData.is_withdrawn === 1
                                readonly property string name: Translation.name(modelData.name)
                                readonly property string course: Translation.name(modelData.course_name)
                                readonly property string second: section.modelData.second === 0 ? ""
                                    : section.modelData.second === 1 ? course
                                    : course + " / " + Translation.name(modelData.sub_course_name)
                                width: section.width
                                spacing: 2
                                Item {
                                    width: parent.width
                                    height: entryName.implicitHeight
                                    Label {
                                        id: entryName
                                        objectName: "entryName"
                                        width: parent.width - (withdrawnLabel.visible ? withdrawnLabel.width + 12 : 0)
                                        text: entry.name
                                        font.family: AppShell.fontFor(entry.name)
                                        font.pixelSize: 15
                                        font.weight: Font.Bold
                                        color: entry.withdrawn ? Theme.muted : Theme.textDark
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        id: withdrawnLabel
                                        objectName: "withdrawnMark"
                                        visible: entry.withdrawn
                                        anchors.right: parent.right
                                        text: Translation.t("withdrawn")
                                        color: Theme.muted
                                        font.pixelSize: 13
                                    }
                                }
                                Label {
                                    visible: entry.second !== ""
                                    width: parent.width
                                    text: entry.second
                                    font.family: AppShell.fontFor(entry.course)
                                    font.pixelSize: 13
                                    color: Theme.billingLightGrey
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AppButton {
        objectName: "detailsPay"
        visible: page.showPay && scroll.visible
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(320, page.w / 3)
        height: 48
        label: page.controller ? page.controller.detailsPayText.replace(/([0-9.]+ KD)$/, "\u2066$1\u2069") : ""
        labelSize: 16
        labelWeight: Font.Bold
        backgroundColor: Theme.brand
        onClicked: page.controller?.payDetails()
    }
}
