/*
 * Keeps the UI language code in memory and in a small JSON file, and applies a change to the
 * running app. open() sets the path and loads the code; before that, setLang() changes only the
 * value in memory and returns false. changeLanguageTo() stores the code first, because whatever is
 * rebuilt on the shell's signal may read it back through getLanguage().
 */
#include "core/utils/Language.h"

#include "core/controllers/AppController.h"
#include "core/entry/AppShell.h"
#include "core/state/ControllerRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

LanguageStore &LanguageStore::instance()
{
    static LanguageStore s;
    return s;
}

void LanguageStore::open(const QString &folder)
{
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(QStringLiteral("language.json"));
    m_lang.clear();
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly)) {
        // A malformed file or a value that is not a string leaves the code empty, which
        // getLanguage() turns into "ar".
        const auto v = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("lang"));
        if (v.isString())
            m_lang = v.toString();
    }
    m_open = true;
}

bool LanguageStore::setLang(const QString &code)
{
    m_lang = code;
    if (m_path.isEmpty())
        return false;
    // QSaveFile replaces the target only on commit(), so a failed write leaves the earlier file in
    // place.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("lang"), code}}).toJson(QJsonDocument::Compact));
    return f.commit();
}

void LanguageStore::clear()
{
    m_lang.clear();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

QString getLanguage()
{
    const QString l = LanguageStore::instance().lang();
    return l.isEmpty() ? QStringLiteral("ar") : l;
}

bool isRightToLeft(const QString &language)
{
    static const QStringList rtl{QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"), QStringLiteral("ps"),
                                 QStringLiteral("ur")};
    return rtl.contains(language);
}

QCoro::Task<> changeLanguageTo(QString code)
{
    // A failed write is only logged: the new language still applies until the app closes.
    if (!LanguageStore::instance().setLang(code))
        qWarning("language store: could not write \"lang\"");
    // The root view rebuilds its pages while handling the signal, so the
    // whole view tree follows the new language when this returns.
    AppShell::instance().notifyLanguageChanged();
    if (auto *app = ControllerRegistry::instance().findOrNull<AppController>())
        app->setAppLocale(code);
    co_return;
}
