# Replies are read with simdjson (it keeps 5 apart from 5.0, and is the fastest
# parser measured here); records write ordered JSON with nlohmann-json.
find_package(simdjson REQUIRED)
find_package(nlohmann_json REQUIRED)
pexa_app_sources(SOURCES
    Record.h Record.cpp
    JsResult.h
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
# Wallet, billing, quiz, chat, search and notification groups.
pexa_app_sources(SOURCES
    ExtraRules.h ExtraRules.cpp
    WalletModels.h WalletModels.cpp
    BillingModels.h BillingModels.cpp
    QuizModels.h QuizModels.cpp
    ChatModels.h ChatModels.cpp
    SearchModels.h SearchModels.cpp
    NotificationModels.h NotificationModels.cpp
)
