pexa_feature(URI Pexa.Chat
    SOURCES ChatLog.h ChatController.h ChatController.cpp ConversationList.h ConversationList.cpp
        ChatRules.h ChatRules.cpp VoiceMedia.h VoiceMedia.cpp WavWriter.h WavWriter.cpp
    QML RecordButton.qml)
