import QtQuick
import QtQuick.Controls
import Pexa

// Every shared view once, for looking at them (tests only), with the root
// view's text direction and font.
Control {
    id: page
    objectName: "gallery"
    background: Rectangle { color: "#FAFAFA" }
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property string tileUrl: ""

    Column {
        id: bars
        width: parent.width
        spacing: 4
        CusAppbar {
            objectName: "cusAppbar"
            title: Translation.t("My Coupons")
            prePage: "Wallet"
            pre2Page: "A very long parent page"
            cartCount: 2
        }
        MyAppbar { objectName: "myAppbar" }
        MyCusAppbar {
            objectName: "myCusAppbar"
            title: "Organic Chemistry 101"
            targets: ["/SeeAllTeacher", "/DetailsCourse", "/DetailsLecture"]
            labels: ["My Courses", "الكيمياء العضوية المتقدمة", "Lecture 3"]
            chat: true
            numberNotiChat: 0
        }
        GlobalAppbar { objectName: "globalAppbar"; title: Translation.t("Active Class"); labels: [Translation.t("My Courses")] }
    }

    Row {
        anchors.top: bars.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        spacing: 24

        Column {
            width: (parent.width - 48) / 3
            spacing: 10
            TitleWidget { objectName: "titleHome"; title: "Courses"; fromHome: true; isCourse: true }
            TitleWidget { objectName: "titleTeacher"; title: "Active Class"; fromHome: true; teacher: true; empty: true; isCourseActive: true }
            TitleWidget { objectName: "titleCart"; title: "Cart items"; fromCart: true; withdes: true; description: "Paid on delivery" }
            AppButton { objectName: "button"; width: parent.width; height: page.w / 32; label: Translation.t("Add to cart") }
            AppButton { width: parent.width; height: page.w / 32; label: Translation.t("Cancel"); backgroundColor: "white"; borderColor: "#1D377F"; labelColor: "#1D377F" }
            Row {
                spacing: 12
                AppIcon { width: 28; height: 28; asset: "assets/images/cart.svg"; vector: true }
                AppIcon { width: 28; height: 28; asset: "assets/images/bell-ringing-04.svg"; vector: true; tint: "#F88B25" }
                AppIcon { width: 28; height: 28; asset: "assets/images/arrow-left.svg"; vector: true; mirrorInRtl: true }
                AppIcon { width: 28; height: 28; asset: "assets/images/help.svg"; vector: true; tint: "#9E9E9E" }
                AppIcon { width: 28; height: 28; asset: "assets/images/chatIcon.svg"; vector: true }
                AppIcon { width: 28; height: 28; asset: "assets/images/home.svg"; vector: true }
            }
            Row {
                spacing: 0
                SelectPage {}
                UnSelectPage {}
                UnSelectPage {}
            }
            CustomDropdown {
                objectName: "dropdown"
                width: parent.width
                hint: Translation.t("City")
                items: ["Salmiya", "Hawalli", "Jabriya", "Salwa", "حولي"]
                selectedItem: "Hawalli"
            }
            CustomDropdown { width: parent.width; valid: false; hint: Translation.t("City"); items: [] }
        }
        Column {
            width: (parent.width - 48) / 3
            spacing: 10
            Row {
                spacing: 10
                AppImage { objectName: "imageOk"; width: 120; height: 80; radius: 12; source: page.tileUrl }
                AppImage { objectName: "imageBroken"; width: 120; height: 80; radius: 12; source: "http://127.0.0.1:1/missing.png" }
                AppLoading { width: 120; height: 80 }
            }
            AppLoading { width: parent.width; height: 24; radius: 8 }
            MyDivider { width: parent.width }
            HomeDivider { width: parent.width }
            MyCachedNetworkImage { width: parent.width; height: 90; source: page.tileUrl }
            GoogleMapWindowsWidget {
                objectName: "map"
                location: ({ lat: "29.3759", long: "47.9774" })
            }
        }
        Column {
            width: (parent.width - 48) / 3
            spacing: 10
            NoItemsWidget {
                objectName: "noItems"
                width: parent.width
                height: 260
                image: "assets/images/cart.svg"
                title: Translation.t("Your cart is empty")
                message: Translation.t("Add courses to your cart to see them here")
                buttonLabel: Translation.t("Browse")
            }
            Item {
                width: parent.width
                height: 120
                clip: true
                LoaderView { width: parent.width; height: 120 }
            }
        }
    }
}
