find_package(Qt6 REQUIRED COMPONENTS DBus Pdf)
pexa_feature(URI Pexa.Student.Media
    SOURCES MediaRules.h MediaRules.cpp MediaSession.h MediaSession.cpp ScriptHost.h ScriptHost.cpp VideoWindowsState.h VideoWindowsState.cpp
        ScreenAwake.h ScreenAwake.cpp PdfPageImages.h PdfPageImages.cpp MediaRoutes.cpp
    QML WebVideoView.qml VideoHostPlayer.qml PdfPages.qml RoundBackButton.qml VideoWebViewWindows.qml VideoWebView.qml ViewVideo.qml
        FullImage.qml SeekBar.qml PageNavigator.qml PagePicker.qml PDFScreen.qml
        EmbeddedPDFScreen.qml EmbeddedPDFScreenDesktop.qml
    LIBS Qt6::DBus Qt6::Pdf)
