# The element and upload progress cards, their rules and the note download.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES ElementCardRules.h ElementCardRules.cpp TeacherNoteDownload.h TeacherNoteDownload.cpp
    QML CardTabWidget.qml CardTabProgressWidget.qml
    USES Pexa.Student.Course)
