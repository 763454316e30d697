pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// "/InstallmentsPage": the cart's plan with its option selector, the
// installments of the chosen option and the pay button to checkout.
FocusScope {
    id: page
    objectName: "installmentsPage"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property var plan: pageState.plan
    readonly property var option: pageState.selectedOption
    readonly property var pay: pageState.payLabel
    readonly property bool nothingSelected: page.option.id === undefined
    readonly property bool english: AppShell.language === "en"

    InstallmentsPageState { id: pageState }

    // After the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: pageState.load()
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Cart")
    }

    LoaderView {
        objectName: "installmentsLoading"
        visible: pageState.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    Flickable {
        id: scroll
        objectName: "installmentsScroll"
        visible: !pageState.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: page.w / 40
            width: scroll.width - 2 * x
            spacing: page.w / 128
            topPadding: page.w / 80

            Label {
                objectName: "installmentsMessage"
                visible: (page.plan.message ?? "") !== ""
                width: parent.width
                text: page.plan.message ?? ""
                color: Theme.failure
                lineHeight: 2
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: page.w / 91
            }

            Tappable {
                id: selector
                objectName: "optionSelector"
                visible: pageState.selectorShown
                width: parent.width
                leftPadding: page.w / 100
                rightPadding: page.w / 100
                topPadding: page.w / 160
                bottomPadding: page.w / 160
                text: page.nothingSelected ? Translation.t("installments") : (page.option.name ?? "")
                onClicked: pageState.openSheet()
                background: Rectangle {
                    radius: 10
                    color: Theme.background
                    border.color: page.nothingSelected ? Theme.cardBorder : Theme.text
                }
                contentItem: RowLayout {
                    spacing: page.w / 160
                    Label {
                        Layout.fillWidth: true
                        text: selector.text
                        color: page.nothingSelected ? Theme.hint : Theme.text
                        font.pixelSize: page.w / 91
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "selectorStruckTotal"
                        visible: pageState.selectorDiscountShown
                        text: "\u200E" + (page.plan.total ?? "") + " KD"
                        font.strikeout: true
                        color: Theme.struckPrice
                        font.pixelSize: page.w / 100
                    }
                    Label {
                        objectName: "selectorDiscount"
                        visible: pageState.selectorDiscountShown
                        text: "\u200E(-" + (page.option.discount_percentage ?? "") + "%)"
                        color: Theme.primary
                        font.pixelSize: page.w / 100
                    }
                    Label {
                        objectName: "selectorPill"
                        text: "\u200E" + (page.option.total_after_discount ?? "") + " KD"
                        color: Theme.primary
                        font.pixelSize: page.w / 100
                        font.weight: Font.Bold
                        leftPadding: page.w / 160
                        rightPadding: page.w / 160
                        topPadding: page.w / 400
                        bottomPadding: page.w / 400
                        background: Rectangle { radius: height / 2; color: Theme.pillChosenGround }
                    }
                    AppIcon {
                        Layout.preferredWidth: page.w / 90
                        Layout.preferredHeight: page.w / 90
                        asset: "assets/images/arrow_below.svg"
                        vector: true
                        tint: page.nothingSelected ? Theme.icon : Theme.text
                    }
                }
            }

            Column {
                width: parent.width
                Repeater {
                    model: page.plan.installments ?? []
                    delegate: InstallmentItem {
                        required property var modelData
                        required property int index
                        width: body.width
                        installment: modelData
                        position: index
                    }
                }
            }

            Item { width: 1; height: page.h / 10 }
        }
    }

    AppButton {
        id: payButton
        objectName: "payButton"
        visible: !pageState.loading
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 64
        width: page.w - page.w / 20
        height: page.w / 28
        label: page.english ? page.pay.text
                            : (page.pay.empty ? ""
                                                        : page.pay.p + "  " + page.pay.w + " "
                                                          + " KD " + page.pay.a)
        labelSize: page.w / 80
        labelWeight: Font.Bold
        backgroundColor: Theme.brand
        onClicked: pageState.pay()
        // Other languages: the words, then " KD ", then the amount, as three texts in a
        // row; the label stays the button's name but is not drawn.
        labelColor: page.english ? Theme.textOnPrimary : "transparent"
        Row {
            objectName: "payLabelRow"
            visible: !page.english && !page.pay.empty
            anchors.centerIn: parent
            Label {
                text: page.pay.p + "  " + page.pay.w + " "
                color: Theme.textOnPrimary
                font.weight: Font.Bold
                font.pixelSize: page.w / 80
            }
            Label {
                text: " KD "
                color: Theme.textOnPrimary
                font.weight: Font.Bold
                font.pixelSize: page.w / 80
            }
            Label {
                text: page.pay.a
                color: Theme.textOnPrimary
                font.weight: Font.Bold
                font.pixelSize: page.w / 80
            }
        }
    }
}
