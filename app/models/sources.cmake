pexa_app_sources(SOURCES
    Record.h Record.cpp
    Media.h Media.cpp
    HomeModels.h HomeModels.cpp
    CourseDetailsModels.h CourseDetailsModels.cpp
    SubCourseDetailsModels.h SubCourseDetailsModels.cpp
    LectureDetailsModels.h LectureDetailsModels.cpp
    CategoryModels.h CategoryModels.cpp
    CartModels.h CartModels.cpp
    InstallmentModels.h InstallmentModels.cpp
    OrderModels.h OrderModels.cpp
    UserModels.h UserModels.cpp
)
