find_package(Qt6 REQUIRED COMPONENTS Pdf PrintSupport Widgets)
pexa_feature(URI Pexa.Student.Course
    SOURCES NoteDownload.h NoteDownload.cpp LectureSections.h LectureSections.cpp
        LectureCards.h LectureCards.cpp
    QML WindowsLectureTabsSection.qml LectureTabHeader.qml VideoWidget.qml VideoQrDialog.qml VideoWebViewWidget.qml
        NoteWidget.qml OtherWidget.qml WindowsLectureDescriptionCommentsSection.qml LectureDescription.qml
        CommentsWidget.qml CommentItem.qml LectureTabsLoading.qml LectureDescriptionCommentsLoading.qml
        LectureDetailsLoading.qml SubCourseDetailsLoading.qml WindowsCourseDetailsLoading.qml
    LIBS Qt6::Pdf Qt6::PrintSupport Qt6::Widgets)
