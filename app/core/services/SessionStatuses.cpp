// The statuses that change the user's situation, their dialogs, and logout.
#include "core/services/NetworkService.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/state/Detached.h"
#include "core/state/Session.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

QCoro::Task<bool> NetworkService::handleSessionStatus(int status)
{
    // True means the status was dealt with here, false leaves it to the caller. That holds for 430
    // to 432 too, whose dialogs are in showStatusDialog. Only 403 is awaited, because it clears
    // the storage.
    switch (status) {
    case 403: co_await statusCode403(); co_return true;
    case 410: statusCode410(); co_return true;
    case 411: statusCode411(); co_return true;
    default: co_return false;
    }
}

// ---------------------------------------------------------------- statuses that change the user's situation

QCoro::Task<> NetworkService::statusCode403()
{
    // The latch is taken before the clear is awaited, so that a second
    // overlapping 403 cannot pass the check while the first one waits.
    if (constans().after403Res())
        co_return;
    // A 403 that finds the latch set changes nothing, yet handleSessionStatus still reports it as
    // handled. SplashState::firstPage releases the latch, unless it stops earlier for an offered
    // update.
    constans().setAfter403Res(true);
    // Sent before the clear, so directly connected listeners run while the stored values are still
    // there.
    Q_EMIT Session::instance().sessionCleared();
    co_await storage().clearStorage();
    // Written after the clear, which could otherwise wipe them. With the device number back in the
    // store, the next start-up does not generate a new one. Finger and face become true whatever
    // they were, while endSessionLocally carries their old values over.
    storage().saveToDisk(QStringLiteral("device_number"), constans().deviceNumber());
    storage().saveToDisk(QStringLiteral("finger"), true);
    storage().saveToDisk(QStringLiteral("face"), true);
    showCustomSnackBar(translate(QStringLiteral(
        "Your account has been used by another user or deleted, Please contact with the administration")));
    Router::instance().offAllNamed(routes::splash);
}

void NetworkService::statusCode410()
{
    // Releases the latch that statusCode411 takes, so that the next 411 leads home again.
    constans().setAfter411Res(false);
    Session::instance().toLevelChoice();
}

void NetworkService::statusCode411()
{
    // Several 411 replies in a row reset the navigation once; without the latch each of them would
    // throw away the pages opened since.
    if (constans().after411Res())
        return;
    constans().setAfter411Res(true);
    Router::instance().offAllNamed(routes::home);
}

namespace {
// Packs the properties of the joined-class body. The flag rich must be true when the content holds
// markup, as the texts made with coloured do; showPopup passes false for its plain message.
QVariantMap joinedBody(const QString &content, bool rich, double largeDivisor, double smallDivisor)
{
    return {{QStringLiteral("content"), content},
            {QStringLiteral("richText"), rich},
            {QStringLiteral("largeDivisor"), largeDivisor},
            {QStringLiteral("smallDivisor"), smallDivisor}};
}

// The dialogs of this file all pass through here, so they share one frame and differ in picture,
// body and actions. The body's own properties stay nested under bodyProperties, apart from those
// of the frame. Without onAction the request carries an empty function.
void openCustomDialog(const QString &image, bool isAnimation, const QString &body, const QVariantMap &bodyProperties,
                      std::function<void(int, const QString &)> onAction = {})
{
    Overlay::instance().openDialog(DialogRequest{QStringLiteral("CustomDialog"),
                                                 {{QStringLiteral("image"), image},
                                                  {QStringLiteral("withImage"), true},
                                                  {QStringLiteral("isAnimation"), isAnimation},
                                                  {QStringLiteral("body"), body},
                                                  {QStringLiteral("bodyProperties"), bodyProperties}},
                                                 false,
                                                 std::move(onAction)});
}

// Only the text is escaped, not the tag around it: an ampersand in the text shows as an ampersand,
// while the colour still works. The result belongs in a body marked as rich text.
QString coloured(const QString &text, const char *colour)
{
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(QLatin1String(colour), text.toHtmlEscaped());
}
}

// A status other than 430, 431 and 432 shows nothing, so a caller may pass one without checking it
// first.
void NetworkService::showStatusDialog(int status)
{
    const QString joined = QStringLiteral("JoinedActiveClassWidget");
    if (status == 430)
        openCustomDialog(QStringLiteral("assets/images/term_and_condition.svg"), false, joined,
                         joinedBody(QStringLiteral("Go to the administration to complete")
                                        + coloured(QStringLiteral(" payment"), "green"),
                                    true, 41.7, 14.8));
    else if (status == 431)
        openCustomDialog(QStringLiteral("assets/jsons/chechout_done.json"), true, joined,
                         joinedBody(QStringLiteral("You are already ") + coloured(QStringLiteral("joined"), "green")
                                        + QStringLiteral(" this session"),
                                    true, 41.7, 14.8));
    else if (status == 432)
        openCustomDialog(QStringLiteral("assets/images/error.svg"), false, joined,
                         joinedBody(QStringLiteral("You account is ") + coloured(QStringLiteral("blocked"), "red")
                                        + QStringLiteral(" Please pay all debts first"),
                                    true, 52.1, 16.6));
}

void NetworkService::showPopup(const QString &message)
{
    openCustomDialog(QStringLiteral("assets/jsons/chechout_done.json"), true, QStringLiteral("JoinedActiveClassWidget"),
                     joinedBody(message, false, 52.1, 16.6));
}

// The dialog answers later through the callback, which is why apiType is captured by value. A
// password login leads to the sign-up page and a one-time-code login asks the session for its
// registration; with another type, or none, "create" just closes the dialog.
void NetworkService::showLoginDialog(std::optional<ApiType> apiType)
{
    openCustomDialog(
        QStringLiteral("assets/images/ic_subscribe.svg"), false, QStringLiteral("LoginDialogWidget"), {},
        [apiType](int id, const QString &action) {
            // Other actions are ignored here and do not close the dialog from this callback.
            if (action != QLatin1String("create"))
                return;
            Overlay::instance().close(id);
            if (apiType == ApiType::LoginWithPassword)
                Router::instance().toNamed(routes::signup, {{QStringLiteral("value"), QStringLiteral("false")}});
            else if (apiType == ApiType::LoginWithOtp)
                Q_EMIT Session::instance().registerOtpRequested();
        });
}

// ---------------------------------------------------------------- logout

QCoro::Task<> NetworkService::logOut()
{
    connection().onInit();
    // The request is made while the session still exists; the cleanup below then clears it.
    auto request = getwithToken(QStringLiteral("logout?device_number=") + constans().deviceNumber());
    // The session ends here whether the server heard of it or not; a failure reaches the caller after that.
    auto ended = withCleanup(std::move(request), [this]() -> QCoro::Task<> {
        auto clear = endSessionLocally();
        co_await std::move(clear);
        Router::instance().offAllNamed(routes::splash);
    });
    const Result r = co_await std::move(ended);
    qCDebug(lcNet) << "logout answered" << (r ? "with a reply" : "with nothing");
}

// Shared by logOut and SplashState::decide. It neither calls the server nor changes the page, so
// the caller has to do both where they are wanted.
QCoro::Task<> NetworkService::endSessionLocally()
{
    // Both choices are read before the clear and written back after it, so they survive a logout.
    const bool finger = storage().getBool(QStringLiteral("finger"));
    const bool face = storage().getBool(QStringLiteral("face"));
    Q_EMIT Session::instance().sessionCleared();
    co_await storage().clearStorage();
    storage().saveToDisk(QStringLiteral("device_number"), constans().deviceNumber());
    storage().saveToDisk(QStringLiteral("finger"), finger);
    // The password comes from constans() and not from the store, so it is still at hand after the
    // clear. An empty one is not written, so that the store gets no blank entry.
    if (!constans().savedPassword().isEmpty())
        storage().saveToDisk(QStringLiteral("password"), constans().savedPassword());
    storage().saveToDisk(QStringLiteral("face"), face);
    qCDebug(lcNet) << "device number kept";
}
