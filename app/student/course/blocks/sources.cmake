pexa_feature(URI Pexa.Student.Course
    SOURCES CourseRows.h CourseRows.cpp CourseBlock.h CourseBlock.cpp CourseDialogs.h CourseDialogs.cpp LectureRow.h LectureRow.cpp
        ContentRows.h ContentRows.cpp
    QML BlockPriceLine.qml SubCourseBlock.qml ServiceBlock.qml AddOnsSubCourseWidget.qml SubcourseServices.qml
        AttendanceSessions.qml AttendanceWidget.qml WindowsCourseDescription.qml SubscribeDialogWidget.qml
        WhatsappAlertDialog.qml NotesCourseAsServiceWidget.qml NotesService.qml LectureFavoriteFloatingWidget.qml
        LectureItem.qml)
