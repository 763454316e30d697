pexa_app_sources(
    SOURCES
        AnimationFile.h
        AnimationInput.h
        FeatureTour.cpp FeatureTour.h
        ShareLayer.cpp ShareLayer.h
        Toast.cpp Toast.h
    QML
        CartAnimation.qml
        FavouriteOffBoard.qml
        FavouriteOnBoard.qml
        FeatureTourLayer.qml
        HeartAnimation.qml
        ShareTextSheet.qml
        ToastLayer.qml
)
