pexa_feature(URI Pexa.Student.Course
    SOURCES CoursePageRules.h CoursePageRules.cpp CoursePageFlows.h CoursePageFlows.cpp CoursePagesRoutes.cpp
    QML CourseDetails.qml CourseContents.qml VimeoPlayerWidget.qml SubCourseDetails.qml LectureDetails.qml)
