pexa_feature(URI Pexa.Account
    SOURCES AccountPages.h
        MyDrawerController.h MyDrawerController.cpp MyDrawerContact.cpp ProfileController.h ProfileController.cpp
        AccountRoutes.cpp AccountStartup.cpp
        SignInController.h SignInController.cpp
        CodeEntry.h CodeEntry.cpp CodeBoxes.h CodeBoxes.cpp
        DialCodes.h DialCodes.cpp
        InitialSettingsState.h InitialSettingsState.cpp
        DrawerRules.h DrawerRules.cpp
        GiftPopUpState.h GiftPopUpState.cpp
    QML
        Login.qml
        NewAccount.qml
        SignUpForm.qml
        Verification.qml
        LanguageButton.qml
        DialCodePicker.qml
        AuthTopBar.qml
        AuthField.qml
        EyeButton.qml
        LinkText.qml
        InitialSettings.qml
        SelectUnv.qml
        TextOverFlowWidget.qml
        DrawerPage.qml
        DrawerItem.qml
        GiftPopUp.qml
    RESOURCES
        countries.json
)

# Settings: the page and its rows, the language, password and biometrics
# dialogs, the terms page and the logout and deletion sheets.
pexa_feature(URI Pexa.Account
    SOURCES
        SettingsRoutes.cpp
    QML
        SettingItem.qml
        SettingItemLoading.qml
        SettingsPanel.qml
        Setting.qml
        ChangeLanguage.qml
        ChangePassword.qml
        ChangeBiometrics.qml
        TermsAndPolicy.qml
        LogoutBottomSheet.qml
        DeleteAccountBottomSheet.qml
        DeleteAccountBottomSheetConf.qml
        CannotDeleteAccountBottomSheet.qml
)

# Contact page and help center.
pexa_feature(URI Pexa.Account
    SOURCES
        MyDrawerHelp.cpp HelpRoutes.cpp
    QML
        ContactUs.qml
        ContactUsLoading.qml
        ContactUsIcon.qml
        HelpCenter.qml
        Accordion.qml
)

# The profile wizard: its page, the four steps, the code sheet, the gender and date pickers.
pexa_feature(URI Pexa.Account
    SOURCES
        ProfileRoutes.cpp
    QML
        Profile.qml
        ProfileHeader.qml
        CoinsLabel.qml
        BasicInformation.qml
        AlternateData.qml
        DateOfBirth.qml
        BirthdayPicker.qml
        Interests.qml
        SelectGender.qml
        VerficationCodeBottomSheet.qml
)
