# The element and upload progress cards, their rules and the note download; the
# sheet that adds an element and its controller, shared with the edit sheet.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES ElementCardRules.h ElementCardRules.cpp TeacherNoteDownload.h TeacherNoteDownload.cpp
        LectureElementKinds.h LectureElementKinds.cpp ManagerInnerElementLectureController.h
        ManagerInnerElementLectureController.cpp AttachBottomSheetState.h AttachBottomSheetState.cpp
    QML CardTabWidget.qml CardTabProgressWidget.qml AttachBottomSheet.qml ConfirmStreamingBackDrop.qml ElementFileBox.qml
        ElementField.qml
    USES Pexa.Student.Course)
