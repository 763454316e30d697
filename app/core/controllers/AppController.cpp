#include "core/controllers/AppController.h"

#include "core/values/Constans.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppController, "pexa.app")

namespace {
// Tells the server the language the visitor or the student chose; a missing
// network service fails the task like a failed request.
QCoro::Task<> sendLanguage()
{
    NetworkService &net = locator().get<NetworkService>();
    QCoro::Task<NetworkService::Result> task;
    if (constans().token().isEmpty()) {
        const QString guest = locator().get<LocalStorageService>().getString(QStringLiteral("guestToken"));
        // No guest token yet: null, never an empty text the server could take for a token.
        const QJsonValue fcm = guest.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(guest);
        task = net.postwithtoken(QStringLiteral("guest/change_language"), {{QStringLiteral("fcm_token"), fcm}});
    } else {
        task = net.getwithToken(QStringLiteral("change_language"));
    }
    co_await std::move(task);
}
} // namespace

AppController::AppController(QObject *parent)
    : Controller(parent), m_appLocale(QStringLiteral("en")), m_languageIndex(0)
{}

QStringList AppController::languageNames() const { return {QStringLiteral("English"), QString::fromUtf8("العربية")}; }

void AppController::onInit() { detectLanguageLocale(); }

QCoro::Task<> AppController::detectLanguageLocale()
{
    setAppLocale(getLanguage());
    setLanguageIndex(LanguageStore::instance().lang() == QLatin1String("en") ? 0 : 1);
    co_return;
}

QCoro::Task<> AppController::onPressLangButton(QString name)
{
    const bool english = name == QLatin1String("English");
    setLanguageIndex(english ? 0 : 1);
    changeLanguageTo(english ? QStringLiteral("en") : QStringLiteral("ar"));
    co_await changeLanguage();
}

QCoro::Task<> AppController::changeLanguage()
{
    // The reply is not used; a failure only means the server keeps the old language.
    auto told = reported(sendLanguage(), lcAppController, "change_language", Report::Log);
    co_await std::move(told);
}
