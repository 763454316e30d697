import QtQuick
import Pexa

// "Result Not Found".
NoItemsWidget {
    objectName: "searchNotFound"
    image: "assets/images/noSearch.png"
    title: Translation.t("Result Not Found")
    message: ""
    hideButton: true
}
