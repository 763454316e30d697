# The content settings sheets, the lecture's add sheet and the element edit sheet.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES ContentSheets.h ContentSheets.cpp UpdateFileBottomSheetState.h UpdateFileBottomSheetState.cpp
    QML SettingWidget.qml SettingBottomSheet.qml SettingLectureBottomSheet.qml UpdateFileBottomSheet.qml)
