pexa_feature(URI Pexa.Student.Wallet
    SOURCES QRScanCountdown.h QRScanCountdown.cpp QRScanRoutes.cpp
    QML QRScan.qml SessionCard.qml JoinActiveClass.qml JoinedActiveClassSuccessfully.qml QRScanState.qml)
