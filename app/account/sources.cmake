pexa_feature(URI Pexa.Account
    SOURCES
        MyDrawerController.h MyDrawerController.cpp ProfileController.h AccountRoutes.cpp AccountStartup.cpp
        SignInController.h SignInController.cpp
        CodeEntry.h CodeEntry.cpp
        DialCodes.h DialCodes.cpp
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
    RESOURCES
        countries.json
)
