import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// The billing page while its lists load: the three tabs (they switch), 12 rows each.
ColumnLayout {
    spacing: 0
    TabBar {
        id: tabs
        objectName: "billingLoadingTabs"
        Layout.fillWidth: true
        TabButton {
            id: tab1
            text: Translation.t("All")
            font.pixelSize: 16
            Accessible.onPressAction: Press.click(tab1)
            Keys.onPressed: (event) => Press.key(tab1, event)
        }
        TabButton {
            id: tab2
            text: Translation.t("Debts")
            font.pixelSize: 16
            Accessible.onPressAction: Press.click(tab2)
            Keys.onPressed: (event) => Press.key(tab2, event)
        }
        TabButton {
            id: tab3
            text: Translation.t("Upcoming")
            font.pixelSize: 16
            Accessible.onPressAction: Press.click(tab3)
            Keys.onPressed: (event) => Press.key(tab3, event)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.menuBorder
    }
    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: rows.height
        clip: true
        interactive: false
        Column {
            id: rows
            objectName: "billingLoadingRows"
            width: parent.width
            Repeater {
                model: 12
                BillingItemLoading {}
            }
        }
    }
}
