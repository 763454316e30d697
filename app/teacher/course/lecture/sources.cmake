# The progress nodes of the realtime database: clearing, counting and the live list;
# the lecture page and the PDF viewer of its notes.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES UploadProgressNodes.h UploadProgressNodes.cpp LiveProgressModel.h LiveProgressModel.cpp
        DetailsLecturePage.h DetailsLecturePage.cpp
    QML LiveProgressList.qml DetailsLecture.qml ViewPdf.qml
    USES Pexa.Student.Media)
