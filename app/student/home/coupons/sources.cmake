pexa_feature(URI Pexa.Student.Home
    SOURCES HomeCouponRules.h HomeCouponRules.cpp
    QML DashLineView.qml HomeCouponSheet.qml)
