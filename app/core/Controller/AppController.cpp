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
