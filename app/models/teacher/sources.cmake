# The teacher's record groups, and the upload item that no reply carries.
pexa_app_sources(SOURCES
    CourseTeacherModels.h CourseTeacherModels.cpp
    QuizzTeacherModels.h QuizzTeacherModels.cpp
    HomeTeacherModels.h HomeTeacherModels.cpp
    ActiveClassModels.h ActiveClassModels.cpp
    BillingTeacherModels.h BillingTeacherModels.cpp
    SubscribersModels.h SubscribersModels.cpp
    NotificationTeacherModels.h NotificationTeacherModels.cpp
    UploadFileModel.h UploadFileModel.cpp
    UploadProgressModels.h UploadProgressModels.cpp
)
