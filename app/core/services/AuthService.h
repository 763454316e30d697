#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

class JsonBody;
class LocalStorageService;
struct ApiReply;

// The account's server calls: one-time codes, sign-in, registration, password
// change and account deletion. Exceptions of NetworkService pass through.
class AuthService
{
public:
    AuthService();

    QCoro::Task<bool> registerOtpSend(QString phone, QString phoneCode);
    QCoro::Task<bool> loginOtpSend(QString phone, QString phoneCode);
    QCoro::Task<bool> loginOtpVerify(QString code, QString phone, QString phoneCode);
    QCoro::Task<> registerOtpVerify(QString code, QString phone, QString phoneCode);
    QCoro::Task<bool> registerWithCode(QString code, QString fatherName, QString firstName, QString lastName,
                                       QString password, QString phone, QString phoneCode);
    QCoro::Task<bool> loginWithPhoneNumber(QString password, QString phone, QString phoneCode, bool savePassword);
    QCoro::Task<bool> changePassword(QString newPassword);
    QCoro::Task<> deleteMyAccount();

    // "+965" → "965": the text after the first "+".
    static QString bareCode(const QString &phoneCode);

private:
    QCoro::Task<bool> sendCode(QString path, JsonBody body, bool login);
    void storeSignIn(const ApiReply &reply, const QJsonObject &data);
    void routeByRole(const QJsonObject &data);
    void storePhone(const QString &phone, const QString &phoneCode);
    static bool succeeded(const QJsonValue &reply);
    // Looked up at each use: the store may be reopened while the service lives on.
    static LocalStorageService &storage();
};
