#include "core/Controller/AppController.h"

#include "core/utils/Language.h"

AppController::AppController(QObject *parent) : Controller(parent), m_appLocale(QStringLiteral("en")), m_languageIndex(0) {}

QStringList AppController::languageNames() const
{
    return {QStringLiteral("English"), QString::fromUtf8("العربية")};
}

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
    // TODO(lead): the two backend requests go here once NetworkService is
    // merged: a visitor (empty token) POSTs "guest/change_language" with
    // {"fcm_token": stored "guestToken"}, a signed-in user GETs
    // "change_language" with the token; the reply is not used and any error
    // is caught and dropped.
    co_return;
}
