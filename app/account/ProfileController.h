#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/state/Session.h"
#include "core/services/RequestBodies.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MyDrawerController;

// The profile wizard's state: the fields of its four steps and of the code
// sheet, kept for the whole run so that they survive between the pages.
class ProfileController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    // The address step's country and city ({id, en, ar}).
    PEXA_PROPERTY(QVariantMap, selectedCountry, setSelectedCountry);
    PEXA_PROPERTY(QVariantMap, selectedCity, setSelectedCity);
    PEXA_PROPERTY(QString, phoneController, setPhoneController);
    PEXA_PROPERTY(QString, shippingPhoneController, setShippingPhoneController);
    // "+" and the digits, such as "+965".
    PEXA_PROPERTY(QString, phoneCodeController, setPhoneCodeController);
    PEXA_PROPERTY(QString, code1Controller, setCode1Controller);
    PEXA_PROPERTY(QString, code2Controller, setCode2Controller);
    PEXA_PROPERTY(QString, code3Controller, setCode3Controller);
    PEXA_PROPERTY(QString, code4Controller, setCode4Controller);
    PEXA_PROPERTY(QString, firstNameController, setFirstNameController);
    PEXA_PROPERTY(QString, fatherNameController, setFatherNameController);
    PEXA_PROPERTY(QString, lastNameController, setLastNameController);
    PEXA_PROPERTY(QString, emailController, setEmailController);
    PEXA_PROPERTY(QString, streetController, setStreetController);
    PEXA_PROPERTY(QString, buildingNumberController, setBuildingNumberController);
    PEXA_PROPERTY(QString, avenueController, setAvenueController);
    PEXA_PROPERTY(QString, floorController, setFloorController);
    PEXA_PROPERTY(QString, flatController, setFlatController);
    PEXA_PROPERTY(QString, countryController, setCountryController);
    PEXA_PROPERTY(QString, secondPhoneController, setSecondPhoneController);
    PEXA_PROPERTY(QString, secondPhoneCodeController, setSecondPhoneCodeController);
    PEXA_PROPERTY(QString, bioController, setBioController);
    // Its year being the current one means no birthday chosen.
    PEXA_PROPERTY(QDateTime, birthday, setBirthday);
    // 0 none, 1 male, 2 female.
    PEXA_PROPERTY(int, gender, setGender) = 0;
    PEXA_PROPERTY(bool, firstNameFilled, setFirstNameFilled) = false;
    PEXA_PROPERTY(bool, emailFilled, setEmailFilled) = false;
    PEXA_PROPERTY(bool, fatherNameFilled, setFatherNameFilled) = false;
    PEXA_PROPERTY(bool, lastNameFilled, setLastNameFilled) = false;
    PEXA_PROPERTY(bool, code1Filled, setCode1Filled) = false;
    PEXA_PROPERTY(bool, code2Filled, setCode2Filled) = false;
    PEXA_PROPERTY(bool, code3Filled, setCode3Filled) = false;
    // The code box (1…4) asked to take the keyboard focus, for the moment of the change; 0 otherwise.
    PEXA_PROPERTY(int, codeFocus, setCodeFocus) = 0;
    // The coins the last save earned; the code checks read them.
    PEXA_PROPERTY(int, coins, setCoins) = 0;
    // The image file picked on this machine and not sent yet; "" when none.
    PEXA_PROPERTY(QString, pickedImagePath, setPickedImagePath);
    PEXA_PROPERTY(QString, avatarUrl, setAvatarUrl);

public:
    // The code sheet's kinds.
    static constexpr auto kPhoneSheet = "1";
    static constexpr auto kSecondPhoneSheet = "2";
    static constexpr auto kEmailSheet = "3";
    // The gift pop-up's next steps.
    enum Step { NoStep = 0, AlternateStep = 1, BirthdayStep = 2, InterestsStep = 3, ProfileStep = 4 };

    explicit ProfileController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    // The full profile again (the wizard page's opening).
    Q_INVOKABLE void loadProfile() { reloadProfile(); }
    // The levels for the boxes: the title in the UI language, "" when none.
    Q_INVOKABLE QString levelTitle(int index) const;

    // ---- basic information
    Q_INVOKABLE void initDataProfile();
    // Asks for an image file and keeps its path; with `updateonly` sends it at once.
    QCoro::Task<> uploadImage(bool updateonly = false);
    Q_INVOKABLE void pickImage(bool updateonly) { uploadImage(updateonly); }
    // Sends the picked image alone, then reloads the short profile.
    QCoro::Task<> UpdateImage();
    QCoro::Task<> updateBasicInfo();
    // "Next" of the basic information: the e-mail check, then the save. False when refused.
    Q_INVOKABLE bool submitBasicInfo();
    // The page's own e-mail rule (a quoted local part allowed, a dotted domain required).
    Q_INVOKABLE static bool isEmailAddress(const QString &text);
    // The multipart body of the save, built from the fields.
    MultipartForm basicInfoForm() const;
    // The `image` part: "image." + the extension as written, typed "image/" + it.
    static void addImagePart(MultipartForm &form, const QString &path);

    // ---- alternate number and address
    QCoro::Task<> initAlternateDate();
    Q_INVOKABLE void openAlternateDate() { initAlternateDate(); }
    void getUserAddressData();
    Q_INVOKABLE void selectCity(const QVariantMap &city);
    JsonBody alternateDataBody() const;
    QCoro::Task<> updateAltrenteData();
    // "Next" of the address step: the alternate number's check, then the save.
    // The check's message, "" when it passed.
    Q_INVOKABLE QString submitAlternateData();

    // ---- date of birth and gender
    Q_INVOKABLE void initDateOfBirthday();
    Q_INVOKABLE void updateBirthDay(const QDateTime &date);
    // The picker's "today", from the injectable clock.
    Q_INVOKABLE QDate today() const;
    // "2005 / 3 / 7", or "" while no birthday is chosen.
    Q_INVOKABLE QString birthdayText() const;
    JsonBody birthdayBody() const;
    QCoro::Task<> updateDateOfBirthday();
    Q_INVOKABLE void submitDateOfBirthday();
    // The gender picker's choice.
    Q_INVOKABLE void chooseGender(int dialogId, int value);

    // ---- interests
    Q_INVOKABLE void initBio();
    QCoro::Task<> updateBio();
    Q_INVOKABLE void submitBio();

    // ---- the code sheet
    // A change the user made to box 1…4 of a sheet of `type`.
    Q_INVOKABLE void editCode(const QString &type, int box, const QString &text);
    QString code() const;
    QCoro::Task<> verifyCode();
    QCoro::Task<> verifyEmailCode();
    QCoro::Task<> verifySecondPhoneCode();
    // The sheet of `type` over the current page, boxes as they are.
    void showCodeSheet(const QString &type);
    // The gift pop-up with these coins and the step it leads to.
    static void showGiftPopUp(int coins, Step next);

    // "+965" → "965".
    static QString digitsOfCode(const QString &code) { return code.section(QLatin1Char('+'), 1, 1); }

Q_SIGNALS:
    void changed();
    // The code sheet moves the keyboard focus to box 1…4.
    void codeFocusRequested(int box);

private:
    MyDrawerController *drawer() const;
    void clearCodes();
    void setCode(int box, const QString &text);
    QString codeBox(int box) const;
    void startCheck(const QString &type);
    void reloadShortProfile();
    QCoro::Task<> reloadProfile();
    // The requests of the wizard's steps and what an accepted one opens; their
    // callers report a failure and clean up after it.
    QCoro::Task<> sendAlternateData();
    QCoro::Task<> sendPhoneCode();
    QCoro::Task<> sendEmailCode();

    int m_codeSheet = 0; // the open code sheet's dialog id
    // The basic information's save reported an e-mail code: the phone check leads to its sheet.
    bool m_emailCodePending = false;
};
