pexa_app_sources(
    SOURCES
        AppBarRules.cpp AppBarRules.h
        AppFonts.cpp AppFonts.h
        DateWheelsRange.cpp DateWheelsRange.h
        DragDropGroups.cpp DragDropGroups.h
        EngineSetup.cpp EngineSetup.h
        LocationMap.cpp LocationMap.h
        PasswordAccessible.cpp PasswordAccessible.h
        Press.cpp Press.h
        RichTextDocument.cpp RichTextDocument.h
        SearchFilter.cpp SearchFilter.h
        TileMath.cpp TileMath.h
        TitleRules.cpp TitleRules.h
    QML
        AppButton.qml
        AppIcon.qml
        AppImage.qml
        AppImageCanvas.qml
        AppImageError.qml
        AppLoading.qml
        AssetImage.qml
        CounterBadge.qml
        CrumbRowText.qml
        CusAppbar.qml
        CustomDropdown.qml
        DateWheels.qml
        DragDropLists.qml
        GlobalAppbar.qml
        GoogleMapWindowsWidget.qml
        HomeDivider.qml
        IconButton.qml
        LoaderView.qml
        MultiSelectSheet.qml
        MathView.qml
        MathWebView.qml
        MathPictureTypesetter.qml
        MyAppbar.qml
        MyCachedNetworkImage.qml
        MyCusAppbar.qml
        MyCusAppbarFromSubscribtion.qml
        MyDivider.qml
        PullRefreshIndicator.qml
        QuarterTimePicker.qml
        LoadFailureStrip.qml
        NoItemsWidget.qml
        PressButton.qml
        ProgressRing.qml
        RichTextEditor.qml
        SelectPage.qml
        Tappable.qml
        TitleWidget.qml
        UnSelectPage.qml
)
