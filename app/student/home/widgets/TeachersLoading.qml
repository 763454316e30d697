import QtQuick

// The teachers section while the home payload loads: the header and eight boxes.
CourseLoading {
    objectName: "teachersLoading"
    boxes: 8
    title: "Teachers' Guide"
    boxWidth: w / 8
    boxHeight: w / 5.2
}
