#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The state of the sign-in pages (login, phone entry, registration form, code
// page) and the six account flows over AuthService. The pages only show the
// fields and the validation texts; the checks run here.
class SignInController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by SignInBinding")

    PEXA_PROPERTY(QString, phoneController, setPhoneController);
    PEXA_PROPERTY(QString, phoneCodeController, setPhoneCodeController);
    PEXA_PROPERTY(QString, passwordController, setPasswordController);
    PEXA_PROPERTY(QString, firstNameController, setFirstNameController);
    PEXA_PROPERTY(QString, fatherNameController, setFatherNameController);
    PEXA_PROPERTY(QString, lastNameController, setLastNameController);
    PEXA_PROPERTY(QString, code1Controller, setCode1Controller);
    PEXA_PROPERTY(QString, code2Controller, setCode2Controller);
    PEXA_PROPERTY(QString, code3Controller, setCode3Controller);
    PEXA_PROPERTY(QString, code4Controller, setCode4Controller);
    PEXA_PROPERTY(bool, code1Filled, setCode1Filled) = false;
    PEXA_PROPERTY(bool, code2Filled, setCode2Filled) = false;
    PEXA_PROPERTY(bool, code3Filled, setCode3Filled) = false;
    PEXA_PROPERTY(bool, code4Filled, setCode4Filled) = false;
    PEXA_PROPERTY(bool, obscurePassword, setObscurePassword) = true;
    PEXA_PROPERTY(bool, phoneFilled, setPhoneFilled) = false;
    PEXA_PROPERTY(bool, passwordFilled, setPasswordFilled) = false;
    PEXA_PROPERTY(bool, isVerifying, setIsVerifying) = false;
    PEXA_PROPERTY(QString, lastDigit, setLastDigit);
    PEXA_PROPERTY(bool, savePassword, setSavePassword) = false;

    // Validation texts under the fields; empty while the field is valid.
    PEXA_PROPERTY(QString, phoneError, setPhoneError);
    PEXA_PROPERTY(QString, passwordError, setPasswordError);
    PEXA_PROPERTY(QString, firstNameError, setFirstNameError);
    PEXA_PROPERTY(QString, fatherNameError, setFatherNameError);
    PEXA_PROPERTY(QString, lastNameError, setLastNameError);

    // This device's remembered numbers, as the server sends them.
    Q_PROPERTY(QStringList rememberedNumbers READ rememberedNumbers NOTIFY rememberedNumbersChanged)

public:
    enum Flow { Login, LoginOtpSend, LoginOtpVerify, RegisterOtpSend, RegisterOtpVerify, RegisterWithCode };
    Q_ENUM(Flow)

    explicit SignInController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    QCoro::Task<> login();
    QCoro::Task<> loginOtpSend();
    QCoro::Task<> loginOtpVerify();
    QCoro::Task<> registerOtpSend();
    QCoro::Task<> registerOtpVerify();
    QCoro::Task<> registerWithCode();
    QCoro::Task<> run(Flow flow);

    // For the pages: starts a flow without waiting for it.
    Q_INVOKABLE void start(SignInController::Flow flow);
    Q_INVOKABLE void togglePasswordView() { setObscurePassword(!obscurePassword()); }
    // A remembered entry: the part after its first blank goes into the phone field.
    Q_INVOKABLE void pickRememberedNumber(const QString &entry);
    // The language drop-down's choice, handed to AppController.onPressLangButton.
    Q_INVOKABLE void chooseLanguage(const QString &name);

    // The four boxes joined, box 1 first.
    QString code() const;
    void clearCode();
    // A code page opened after a registration works on a fresh controller whose
    // phone field is empty: it takes the verified number from the store.
    void adoptStoredPhone();

    QStringList rememberedNumbers() const;

    // Every text field and error emptied, the dial code "+965".
    void resetFields();

Q_SIGNALS:
    void rememberedNumbersChanged();

private:
    bool validateLoginForm();
    bool validateOtpForm(const QString &phoneCode);
    bool validateRegisterForm();
    QCoro::Task<> sendCode(bool login);
    QCoro::Task<> taskFor(Flow flow);
};

// The binding of the sign-in pages: registers one SignInController lazily
// (at start and for "/Login") and connects what the core announces about the
// sign-in: a 443 on the code login, a verified registration, a deleted account.
namespace SignInBinding {
void dependencies();
// A new controller in place of the registered one (its onInit runs).
void renew();
} // namespace SignInBinding
