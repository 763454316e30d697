pexa_feature(URI Pexa.Student.Wallet SOURCES GiftPopUpState.h GiftPopUpState.cpp
    QML GiftPopUp.qml)
