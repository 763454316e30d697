pexa_feature(URI Pexa.Chat
    USES Pexa.Account Pexa.Student.Course Pexa.Student.Media Pexa.Teacher.Course
    SOURCES ChatLog.h ChatController.h ChatController.cpp ConversationList.h ConversationList.cpp
        ChatRules.h ChatRules.cpp ChatDownload.h ChatDownload.cpp ChatMessagesPage.h ChatMessagesPage.cpp
        ChatTeacherController.h ChatTeacherController.cpp ChatTeacherRules.h ChatTeacherRules.cpp
        ChatTeacherPage.h ChatTeacherPage.cpp AllChatsPage.h AllChatsPage.cpp
        ChatRoutes.cpp VoiceMedia.h VoiceMedia.cpp WavWriter.h WavWriter.cpp
    QML RecordButton.qml ChatButton.qml MessageWidget.qml MessageMeta.qml MessageBadge.qml PinBadge.qml DayPill.qml
        TextBubble.qml FileBubble.qml PickFileMessageWidget.qml
        ChatMessages.qml AllChats.qml ChatLectureItem.qml ChatPage.qml ChatWidget.qml)
