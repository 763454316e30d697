pexa_feature(URI Pexa.Student.Course
    SOURCES CoursePageRules.h CoursePageRules.cpp CoursePageSupport.h CoursePageSupport.cpp
        CourseDetailsPage.h CourseDetailsPage.cpp SubCourseDetailsPage.h SubCourseDetailsPage.cpp
        LectureDetailsPage.h LectureDetailsPage.cpp CoursePagesRoutes.cpp
    QML CourseDetails.qml CourseContents.qml VimeoPlayerWidget.qml SubCourseDetails.qml LectureDetails.qml)
