# The course, term and lecture forms, their rules and the category sheet.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES CourseFormRules.h CourseFormRules.cpp NewCourseController.h NewCourseController.cpp
        NewCoursePage.h NewCoursePage.cpp CategoriesSheet.h CategoriesSheet.cpp FormsRoutes.cpp
        SubFormPages.h SubFormPages.cpp SubFormsController.cpp
    QML NewCourse.qml CourseFormField.qml CourseIntroArea.qml CategoriesViewBottomSheet.qml
        NewSubCourse.qml NewLectureCourse.qml)
