pexa_feature(URI Pexa.Student.Course
    SOURCES PriceBar.h PriceBar.cpp AddOnsChoice.h AddOnsChoice.cpp HeartFile.h HeartFile.cpp
    QML WindowsBottomFloatingWidget.qml BottomFloatingWidget.qml WindowsAddationBasket.qml
        AddationBasketAttendance.qml AttendensBasket.qml HeartButton.qml BarPrice.qml AddOnPill.qml)
