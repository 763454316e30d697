/*
 * Turns the account's server calls into local state and a page change. Each call builds a JSON
 * body, awaits the network service, and on a missing or refused reply ends without storing a
 * sign-in or leaving the page. On success the reply's data object feeds two places, the disk store
 * and the in-memory constans(), and the Router moves last, so the next page finds both filled. An
 * account that still has to verify its phone leaves this path early and goes to Verification with
 * just its id stored. Account deletion runs the other way: it empties the store, then memory, then
 * returns to the splash page.
 */
#include "core/services/AuthService.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "models/UserModels.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Session.h"
#include "core/widgets/Overlay.h"

namespace {
const QString kPlatform = QStringLiteral("Windows");

// A reply that is not an object, or whose data is not one, gives an empty object. Later lookups
// then yield undefined values, which the callers treat as missing fields.
QJsonObject dataOf(const QJsonValue &reply) { return reply.toObject().value(QStringLiteral("data")).toObject(); }

// Only a JSON number 0 marks an account as inactive. A missing field, null or a JSON false counts
// as active, so a reply that leaves the field out signs in normally.
bool inactive(const QJsonObject &data)
{
    const QJsonValue active = data.value(QStringLiteral("active"));
    return active.isDouble() && active.toInt() == 0;
}

// The Verification page for an account whose phone is not verified yet.
void toVerification(LocalStorageService &storage, const QJsonObject &data)
{
    // Just the id is stored. Token and role stay out of the store, so an unverified account does
    // not look signed in.
    storage.saveToDisk(QStringLiteral("myId"), data.value(QStringLiteral("id")).toVariant());
    Router::instance().toNamed(routes::verification, {{QStringLiteral("countdown"), 0}});
}

// A refused record is logged by the reply and the held user kept.
void readUser(const ApiReply &reply)
{
    auto user = reply.record<models::profile::User>();
    if (user.ok())
        constans().userMain = std::move(*user.value);
}
}

AuthService::AuthService() = default;

LocalStorageService &AuthService::storage() { return locator().get<LocalStorageService>(); }

// Without a plus, indexOf gives -1 and the text comes back whole, so "965" stays "965" and an
// already bare code may pass through again. A lone "+" gives an empty string.
QString AuthService::bareCode(const QString &phoneCode)
{
    const int plus = phoneCode.indexOf(QLatin1Char('+'));
    return plus < 0 ? phoneCode : phoneCode.mid(plus + 1);
}

// toBool() gives false for anything that is not a JSON boolean, so the string "true", the number 1
// and a reply that is not an object all count as failure.
bool AuthService::succeeded(const QJsonValue &reply)
{
    return reply.toObject().value(QStringLiteral("success")).toBool() == true;
}

// Call this before routing. It replaces the held user if the record can be read, then writes the
// disk store, then sets the token in memory.
void AuthService::storeSignIn(const ApiReply &reply, const QJsonObject &data)
{
    readUser(reply);
    // Store key on the left, reply field on the right; the names differ for the id, which is
    // stored as myId. BackgroundTasks reads that key to tell whose tasks are whose.
    for (const auto &[key, field] : {std::pair{"token", "token"}, {"myId", "id"}, {"role_id", "role_id"}}) {
        const QJsonValue v = data.value(QLatin1String(field));
        // Missing and null fields leave the stored value as it was. JSON numbers are cast to a
        // 64-bit integer, so an id of 42 is stored as the integer 42 and not as a double.
        if (!v.isUndefined() && !v.isNull())
            storage().saveToDisk(QLatin1String(key), v.isDouble() ? QVariant(qint64(v.toDouble())) : v.toVariant());
    }
    if (data.contains(QStringLiteral("token")))
        constans().setToken(data.value(QStringLiteral("token")).toString());
}

// Role 3 is the student. A missing role_id reads as 0 and therefore opens the teacher's page. The
// whole stack is replaced, so back() cannot return to the sign-in pages.
void AuthService::routeByRole(const QJsonObject &data)
{
    const bool student = data.value(QStringLiteral("role_id")).toInt() == 3;
    Router::instance().offAllNamed(student ? routes::home : routes::homePageTeacher);
}

// The code is stored as the caller passed it, plus sign included; bareCode is applied to request
// bodies alone.
void AuthService::storePhone(const QString &phone, const QString &phoneCode)
{
    storage().saveToDisk(QStringLiteral("phone"), phone);
    storage().saveToDisk(QStringLiteral("phone_code"), phoneCode);
}

// Shared by registration and login. The login flag picks the request's ApiType and is also handed
// to the Verification page as its mode. Path and body are taken by value because the coroutine may
// outlive the caller's temporaries.
QCoro::Task<bool> AuthService::sendCode(QString path, JsonBody body, bool login)
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = login ? net.postwithtoken(path, body, ApiType::LoginWithOtp) : net.postwithtoken(path, body);
    const NetworkService::Result reply = co_await std::move(task);
    if (!reply || !succeeded(*reply))
        co_return false;
    // A device number already in the store is not overwritten; the current one is written when
    // none is there.
    if (!storage().getFromDisk(QStringLiteral("device_number")).isValid())
        storage().saveToDisk(QStringLiteral("device_number"), constans().deviceNumber());
    // Here data is a plain number, not an object: a reply with success true and data 60 opens the
    // page with a countdown of 60. Any other type of data gives 0.
    Router::instance().toNamed(
        routes::verification, {{QStringLiteral("mode"), login},
                               {QStringLiteral("countdown"), reply->toObject().value(QStringLiteral("data")).toInt()}});
    co_return true;
}

QCoro::Task<bool> AuthService::registerOtpSend(QString phone, QString phoneCode)
{
    auto task = sendCode(QStringLiteral("register_otp_send"),
                         {{QStringLiteral("phone"), phone},
                          {QStringLiteral("phone_code"), bareCode(phoneCode)},
                          {QStringLiteral("device_number"), constans().deviceNumber()},
                          {QStringLiteral("platform"), kPlatform}},
                         false);
    co_return co_await std::move(task);
}

// Differs from registerOtpSend in its path, in leaving out the platform, and in passing true,
// which makes Verification open in login mode.
QCoro::Task<bool> AuthService::loginOtpSend(QString phone, QString phoneCode)
{
    auto task = sendCode(QStringLiteral("login_otp_send"),
                         {{QStringLiteral("phone"), phone},
                          {QStringLiteral("phone_code"), bareCode(phoneCode)},
                          {QStringLiteral("device_number"), constans().deviceNumber()}},
                         true);
    co_return co_await std::move(task);
}

// True means that the server accepted the code, not that the user is signed in: an inactive
// account also returns true, after being sent to Verification. False covers both a missing reply
// and a refusal.
QCoro::Task<bool> AuthService::loginOtpVerify(QString code, QString phone, QString phoneCode)
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postwithtokenReply(QStringLiteral("login_otp_verify"),
                                       {{QStringLiteral("phone"), phone},
                                        {QStringLiteral("phone_code"), bareCode(phoneCode)},
                                        {QStringLiteral("device_number"), constans().deviceNumber()},
                                        {QStringLiteral("code"), code},
                                        {QStringLiteral("device_token"), constans().guestToken()},
                                        {QStringLiteral("platform"), kPlatform}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply || !reply->succeeded()) {
        // The phone is kept for the next try; a code the server refused is not.
        storePhone(phone, phoneCode);
        co_return false;
    }
    const QJsonObject data = dataOf(reply->json());
    if (inactive(data)) {
        toVerification(storage(), data);
    } else {
        storeSignIn(*reply, data);
        routeByRole(data);
    }
    co_return true;
}

// Returns no value, so a caller can tell success only by its effects: the stored phone and code,
// the registrationVerified signal and the move to the sign-up form.
QCoro::Task<> AuthService::registerOtpVerify(QString code, QString phone, QString phoneCode)
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postwithtoken(QStringLiteral("register_otp_verify"),
                                  {{QStringLiteral("phone"), phone},
                                   {QStringLiteral("phone_code"), bareCode(phoneCode)},
                                   {QStringLiteral("device_number"), constans().deviceNumber()},
                                   {QStringLiteral("code"), code}});
    const NetworkService::Result reply = co_await std::move(task);
    // A refusal's message has been shown by the client already: once is enough.
    if (!reply || !succeeded(*reply))
        co_return;
    // Phone and code must be in the store before the signal and the page change, because the form
    // reads from there.
    storePhone(phone, phoneCode);
    storage().saveToDisk(QStringLiteral("code"), code);
    // The form reads the verified number from the store, so the fields start over first.
    Q_EMIT Session::instance().registrationVerified();
    Router::instance().offAllNamed(routes::signUpForm);
}

// Creates the account and signs it in with the same reply. A refusal returns false with the store
// and memory untouched.
QCoro::Task<bool> AuthService::registerWithCode(QString code, QString fatherName, QString firstName, QString lastName,
                                                QString password, QString phone, QString phoneCode)
{
    // A reference to the shared state, not a copy; its values go into the body before the
    // coroutine waits. Categories that have not been chosen are sent as 0.
    const auto &c = constans();
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postwithtokenReply(QStringLiteral("register_with_code"),
                                       {{QStringLiteral("first_name"), firstName},
                                        {QStringLiteral("father_name"), fatherName},
                                        {QStringLiteral("last_name"), lastName},
                                        {QStringLiteral("password"), password},
                                        {QStringLiteral("device_number"), c.deviceNumber()},
                                        {QStringLiteral("code"), code},
                                        {QStringLiteral("device_token"), c.guestToken()},
                                        {QStringLiteral("phone"), phone},
                                        {QStringLiteral("phone_code"), bareCode(phoneCode)},
                                        {QStringLiteral("first_category_id"), c.sectionData.id.value_or(0)},
                                        {QStringLiteral("second_category_id"), c.unvData.id.value_or(0)},
                                        {QStringLiteral("third_category_id"), c.subjectData.id.value_or(0)}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply || !reply->succeeded())
        co_return false;
    const QJsonObject data = dataOf(reply->json());
    // An unverified account ends here, before its token, phone and password are stored, yet the
    // result is true because the registration itself succeeded.
    if (inactive(data)) {
        toVerification(storage(), data);
        co_return true;
    }
    storeSignIn(*reply, data);
    storePhone(phone, phoneCode);
    storage().saveToDisk(QStringLiteral("password"), password);
    constans().setSavedPassword(password);
    // A student with no sectionData in the store goes to the initial settings first; one who has
    // it goes straight home. Other roles skip this check.
    if (data.value(QStringLiteral("role_id")).toInt() == 3)
        Router::instance().offAllNamed(
            storage().getFromDisk(QStringLiteral("sectionData")).isValid() ? routes::home : routes::initialSettings);
    else
        Router::instance().offAllNamed(routes::homePageTeacher);
    co_return true;
}

// The ApiType marks this as a password login for the network service. As in loginOtpVerify, true
// also covers an account sent on to Verification.
QCoro::Task<bool> AuthService::loginWithPhoneNumber(QString password, QString phone, QString phoneCode,
                                                    bool savePassword)
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postwithtokenReply(QStringLiteral("login"),
                                       {{QStringLiteral("phone"), phone},
                                        {QStringLiteral("phone_code"), bareCode(phoneCode)},
                                        {QStringLiteral("password"), password},
                                        {QStringLiteral("saved_password"), savePassword},
                                        {QStringLiteral("device_number"), constans().deviceNumber()},
                                        {QStringLiteral("device_token"), constans().guestToken()},
                                        {QStringLiteral("platform"), kPlatform}},
                                       ApiType::LoginWithPassword);
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply || !reply->succeeded())
        co_return false;
    // Runs before the inactive check, so the password is also kept for a student who must verify
    // first. With savePassword false, a password stored earlier stays in place.
    if (savePassword) {
        constans().setSavedPassword(password);
        storage().saveToDisk(QStringLiteral("password"), password);
    }
    const QJsonObject data = dataOf(reply->json());
    // Unlike in the code login, only students are held back: active 0 with role_id 3 goes to
    // Verification, while active 0 with role_id 2 signs in and opens the teacher's page.
    if (inactive(data) && data.value(QStringLiteral("role_id")).toInt() == 3) {
        toVerification(storage(), data);
        co_return true;
    }
    storeSignIn(*reply, data);
    storePhone(phone, phoneCode);
    routeByRole(data);
    co_return true;
}

// On a refusal the dialog stays open for another try. On success the dialog closes before the
// snack bar appears, and the held user is replaced by the record in the reply if it can be read.
QCoro::Task<bool> AuthService::changePassword(QString newPassword)
{
    NetworkService &net = locator().get<NetworkService>();
    auto task =
        net.postwithtokenReply(QStringLiteral("user/change_password"), {{QStringLiteral("new_password"), newPassword}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply || !reply->succeeded())
        co_return false;
    Overlay::instance().back(); // the password dialog
    readUser(*reply);
    showCustomSnackBar(reply->message, false);
    co_return true;
}

// Nothing local is cleared until the server has confirmed with success true, so a failed attempt
// leaves the user signed in.
QCoro::Task<> AuthService::deleteMyAccount()
{
    NetworkService &net = locator().get<NetworkService>();
    // Sent once: a retry after an attempt that did arrive would delete again.
    auto task = net.getwithTokenOnceReply(QStringLiteral("user/delete_my_account"));
    const std::optional<ApiReply> answer = co_await std::move(task);
    if (!answer)
        co_return;
    const std::optional<QJsonValue> reply = answer->json();
    if (!succeeded(*reply)) {
        // The client shows a plain `success: false`; anything else unclear is shown here.
        if (!reply->toObject().value(QStringLiteral("success")).isBool())
            showCustomSnackBar(reply->toObject().value(QStringLiteral("message")).toString());
        co_return;
    }
    // Sent before the store is wiped. BackgroundTasks listens to it and forgets its tasks, so none
    // of them runs on for the deleted account.
    Q_EMIT Session::instance().sessionCleared();
    auto clear = storage().clearStorage();
    // Waiting here makes sure the splash page opens after the store has been cleared.
    co_await std::move(clear);
    auto &c = constans();
    // The values held in memory are reset too, before accountDeleted and the splash page, so that
    // neither starts from the old token or role.
    c.setToken({});
    c.setDeviceNumber({});
    c.setSavedPassword({});
    c.setRoleId(0);
    Q_EMIT Session::instance().accountDeleted();
    Router::instance().offAllNamed(routes::splash);
}
