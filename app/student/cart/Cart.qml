pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// The student's cart ("/Cart"): loading, empty or filled; the sections, the
// payment summary, the plan and the floating Next button. Everything it shows
// and does goes through CartPageState and CartController.
FocusScope {
    id: page
    objectName: "cartPage"
    readonly property real w: AppShell.width
    readonly property CartController cart: pageState.controller

    CartPageState { id: pageState }
    // The same state for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: pageState

    function scrollToEnd() {
        scrollAnimation.to = Math.max(0, scroll.contentHeight - scroll.height)
        scrollAnimation.restart()
    }
    Component.onCompleted: if (cart) cart.cartScrollToEndRequested.connect(page.scrollToEnd)

    // After the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: pageState.load(true)
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // The app bar: back, title, Clear.
    Rectangle {
        id: bar
        objectName: "cartAppBar"
        width: parent.width
        height: page.w / 20
        color: Theme.background
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.w / 64
            anchors.rightMargin: page.w / 64
            spacing: page.w / 100
            IconButton {
                objectName: "backArrow"
                Layout.preferredWidth: page.w / 50
                Layout.preferredHeight: page.w / 50
                text: Translation.t("Back")
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                onClicked: AppOverlay.backStep()
            }
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: Translation.t("Cart")
                font.pixelSize: page.w / 60
                font.weight: Font.Bold
                color: Theme.text
            }
            Button {
                id: clearCartButton
                Accessible.onPressAction: Press.click(clearCartButton)
                Keys.onPressed: (event) => Press.key(clearCartButton, event)
                objectName: "clearCartButton"
                visible: pageState.showClear
                text: Translation.t("Clear")
                flat: true
                font.pixelSize: page.w / 100
                contentItem: Label {
                    text: Translation.t("Clear")
                    color: Theme.failure
                    font.pixelSize: page.w / 100
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: page.w / 16
                    implicitHeight: page.w / 40
                    radius: height / 2
                    color: Theme.background
                    border.color: Theme.failure
                }
                onClicked: pageState.clear()
            }
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        // A tap outside any control ends editing of the first-amount field.
        TapHandler { onTapped: page.forceActiveFocus() }

        CartLoading {
            visible: pageState.loading
            anchors.fill: parent
            anchors.margins: page.w / 40
        }

        NoItemsWidget {
            objectName: "emptyCart"
            visible: !pageState.loading && pageState.empty && pageState.failure === ""
            anchors.centerIn: parent
            width: parent.width * 0.6
            image: "assets/images/noCart.png"
            title: Translation.t("Your Cart is Empty")
            message: Translation.t("Looks like you haven’t added \nanything to your cart yet")
            buttonLabel: Translation.t("Go To Courses")
            onButtonPressed: pageState.goToCourses()
        }

        // A failed load with nothing to show: why, and a retry; never "empty".
        NoItemsWidget {
            objectName: "cartFailure"
            visible: !pageState.loading && pageState.empty && pageState.failure !== ""
            anchors.centerIn: parent
            width: parent.width * 0.6
            image: "assets/images/noCart.png"
            title: pageState.failure
            buttonLabel: Translation.t("Try again")
            onButtonPressed: pageState.load(true)
        }

        // A failed reload over rows already shown: they stay, the strip says why.
        LoadFailureStrip {
            id: failureStrip
            objectName: "cartFailureStrip"
            visible: !pageState.loading && !pageState.empty && pageState.failure !== ""
            width: parent.width
            text: pageState.failure
            onRetry: pageState.load(true)
        }

        Flickable {
            id: scroll
            objectName: "cartScroll"
            visible: !pageState.loading && !pageState.empty
            anchors.fill: parent
            anchors.topMargin: failureStrip.visible ? failureStrip.height : 0
            // Room under the last row for the floating Next button.
            contentHeight: sections.implicitHeight + (nextButton.visible ? nextButton.height + 2 * nextButton.anchors.bottomMargin : 0)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            contentY: page.cart ? page.cart.installmentsScroll : 0
            onContentYChanged: if (page.cart && moving) page.cart.installmentsScroll = contentY

            // After an option tap the schedule comes into view: to the end in 500 ms.
            NumberAnimation {
                id: scrollAnimation
                target: scroll
                property: "contentY"
                duration: 500
                easing.type: Easing.InOutQuad
                onFinished: if (page.cart) page.cart.installmentsScroll = scroll.contentY
            }

            Column {
                id: sections
                x: page.w / 40
                width: scroll.width - 2 * x
                spacing: page.w / 128

                // Previous debts.
                Column {
                    objectName: "debtsSection"
                    visible: page.lists.debts.count > 0
                    width: parent.width
                    spacing: page.w / 128
                    TitleWidget { title: "Previous Debts"; fromCart: true; fromHome: true }
                    Rectangle {
                        width: parent.width
                        height: debtList.implicitHeight + page.w / 40
                        radius: 12
                        border.color: Theme.cardBorder
                        color: Theme.background
                        Column {
                            id: debtList
                            x: page.w / 80
                            y: page.w / 80
                            width: parent.width - 2 * x
                            Repeater {
                                model: page.lists.debts
                                delegate: Column {
                                    id: debt
                                    required property int index
                                    required property var name
                                    required property string totalText
                                    required property var paymentLines
                                    width: debtList.width
                                    bottomPadding: debt.index === page.lists.debts.count - 1 ? 0 : page.w / 100
                                    RowLayout {
                                        width: parent.width
                                        Label {
                                            horizontalAlignment: Text.AlignLeft
                                            Layout.fillWidth: true
                                            text: debt.name ?? ""
                                            font.bold: true
                                            font.pixelSize: page.w / 91
                                        }
                                        CartPill { text: debt.totalText }
                                    }
                                    Repeater {
                                        model: debt.paymentLines
                                        delegate: RowLayout {
                                            id: payment
                                            required property var modelData
                                            width: debt.width
                                            Label {
                                                horizontalAlignment: Text.AlignLeft
                                                Layout.fillWidth: true
                                                text: payment.modelData.name
                                                color: Theme.muted
                                                font.pixelSize: page.w / 100
                                            }
                                            Label {
                                                text: "\u200E" + payment.modelData.amount
                                                color: Theme.muted
                                                font.pixelSize: page.w / 100
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    HomeDivider {}
                }

                Column {
                    objectName: "coursesSection"
                    visible: page.lists.courses.count > 0
                    width: parent.width
                    TitleWidget { title: "Courses"; fromCart: true; fromHome: true }
                    Repeater {
                        model: page.lists.courses
                        delegate: CourseInCart {
                            width: sections.width
                            pageState: pageState
                        }
                    }
                    HomeDivider {}
                }

                Column {
                    objectName: "servicesSection"
                    visible: page.lists.services.count > 0
                    width: parent.width
                    TitleWidget { title: "Services"; fromCart: true; fromHome: true }
                    Repeater {
                        model: page.lists.services
                        delegate: ServiceInCart {
                            width: sections.width
                            pageState: pageState
                        }
                    }
                    HomeDivider {}
                }

                Column {
                    objectName: "subCoursesSection"
                    visible: page.lists.subCourses.count > 0
                    width: parent.width
                    TitleWidget { title: "Sub-Courses"; fromCart: true; fromHome: true }
                    Repeater {
                        model: page.lists.subCourses
                        delegate: SubCourseInCart {
                            width: sections.width
                            pageState: pageState
                        }
                    }
                    HomeDivider {}
                }

                Column {
                    objectName: "lecturesSection"
                    visible: page.lists.lectures.count > 0
                    width: parent.width
                    TitleWidget { title: "Lectures"; fromCart: true; fromHome: true }
                    Repeater {
                        model: page.lists.lectures
                        delegate: LectureInCart {
                            width: sections.width
                            pageState: pageState
                        }
                    }
                    HomeDivider {}
                }

                Column {
                    objectName: "notesSection"
                    visible: page.lists.notes.count > 0
                    width: parent.width
                    spacing: page.w / 128
                    TitleWidget { title: "Notes"; description: ""; fromCart: true; fromHome: true }
                    Repeater {
                        model: page.lists.notes
                        delegate: NoteInCart {
                            width: sections.width
                            pageState: pageState
                        }
                    }
                    ItemDelegate {
                        id: addMoreNotes
                        Accessible.onPressAction: Press.click(addMoreNotes)
                        Keys.onPressed: (event) => Press.key(addMoreNotes, event)
                        // Reached by Tab; a click leaves the focus where it is.
                        focusPolicy: Qt.TabFocus
                        objectName: "addMoreNotes"
                        // Anchored, so that mirroring puts the link on the reading side.
                        anchors.left: parent.left
                        text: Translation.t("add more for maore saving")
                        Accessible.name: text
                        padding: page.w / 200
                        background: null
                        contentItem: Row {
                            spacing: page.w / 128
                            AppIcon {
                                width: page.w / 80
                                height: width
                                asset: "assets/images/plus.svg"
                                vector: true
                                tint: Theme.primary
                            }
                            Label {
                                text: Translation.t("add more for maore saving")
                                color: Theme.primary
                                font.pixelSize: page.w / 91
                            }
                        }
                        onClicked: pageState.openNotesStore()
                    }
                    ShippingAddressWidget { values: pageState.shipping }
                }

                // The payment summary.
                Label {
                    objectName: "paymentSummaryHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: Translation.t("paymentSummary")
                    font.bold: true
                    font.pixelSize: page.w / 71
                }
                Rectangle {
                    objectName: "paymentSummary"
                    width: parent.width
                    height: summary.implicitHeight + page.w / 40
                    radius: 12
                    border.color: Theme.cardBorder
                    color: Theme.background
                    Column {
                        id: summary
                        x: page.w / 80
                        y: page.w / 80
                        width: parent.width - 2 * x
                        spacing: page.w / 160
                        RowLayout {
                            width: parent.width
                            Label { Layout.fillWidth: true; text: Translation.t("Sub-Total"); font.pixelSize: page.w / 91 }
                            Label { objectName: "subTotal"; text: "\u200E" + pageState.subTotal; font.pixelSize: page.w / 91 }
                        }
                        RowLayout {
                            objectName: "discountLine"
                            visible: pageState.showDiscount
                            width: parent.width
                            Label { Layout.fillWidth: true; text: Translation.t("discount"); font.pixelSize: page.w / 91 }
                            Label { text: "\u200E" + pageState.discount; font.pixelSize: page.w / 91 }
                        }
                        CartLine {}
                        Label {
                            objectName: "totalLine"
                            width: parent.width
                            // At the end of the line in the reading direction, laid out left to right.
                            LayoutMirroring.enabled: false
                            horizontalAlignment: AppShell.rightToLeft ? Text.AlignLeft : Text.AlignRight
                            text: "\u200E" + pageState.totalText
                            color: Theme.primary
                            font.weight: Font.ExtraBold
                            font.pixelSize: page.w / 71
                        }
                    }
                }
                HomeDivider {}

                CartInstallmentsWidget {
                    visible: pageState.showPlan
                    installments: pageState.plan
                }

                Item { width: 1; height: page.w / 10 }
            }
        }
    }

    AppButton {
        id: nextButton
        objectName: "nextButton"
        visible: pageState.showNext
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 64
        width: page.w / 3
        height: page.w / 28
        label: Translation.t("Next")
        labelSize: page.w / 80
        backgroundColor: Theme.brand
        onClicked: pageState.next()
    }
}
