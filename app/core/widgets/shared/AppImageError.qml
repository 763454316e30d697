import QtQuick

// AppImage's picture when its file could not be had.
Image {
    objectName: "errorImage"
    source: "qrc:/assets/images/error_image.jpg"
}
