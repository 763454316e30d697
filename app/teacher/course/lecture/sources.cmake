# The progress nodes of the realtime database: clearing, counting and the live list.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES UploadProgressNodes.h UploadProgressNodes.cpp LiveProgressModel.h LiveProgressModel.cpp
    QML LiveProgressList.qml)
