# Replies are read with simdjson (it keeps 5 apart from 5.0, and is the fastest
# parser measured here); records write ordered JSON with nlohmann-json.
find_package(simdjson REQUIRED)
find_package(nlohmann_json REQUIRED)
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
LIBS
    simdjson::simdjson nlohmann_json::nlohmann_json
)
