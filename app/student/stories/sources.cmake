pexa_feature(URI Pexa.Student.Stories
    USES Pexa.Student.Home Pexa.Student.Media Pexa.Teacher.Home
    SOURCES StoriesPages.h StoryController.h StoryController.cpp StoryItem.h StoryItem.cpp StoryFileCache.h StoryFileCache.cpp
        StoryView.h StoryView.cpp StoryContents.h StoryContents.cpp StoryPages.h StoryPages.cpp StoryRoutes.cpp
    QML StoryPageView.qml StoryPageViewItem.qml StoryPageViewTeacher.qml StoryPageViewTeacherItem.qml StoryView.qml
        StoryImage.qml StoryVideo.qml StoryVimeo.qml SubscribeDialog.qml)
