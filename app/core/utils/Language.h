#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QString;

// The small store that holds only the UI language ("lang"), beside the main
// key-value store. Opened once at start-up, then read synchronously.
class LanguageStore
{
public:
    static LanguageStore &instance();

    // Loads the file in `folder` (created on first write).
    void open(const QString &folder);
    bool isOpen() const { return m_open; }

    QString lang() const { return m_lang; } // empty when none is stored
    // Writes "lang" and waits until it is on disk.
    bool setLang(const QString &code);
    void clear(); // tests

private:
    QString m_path;
    QString m_lang;
    bool m_open = false;
};

// The stored UI language, "ar" when none is stored.
QString getLanguage();
// Right to left for "ar", "fa", "he", "ps" and "ur".
bool isRightToLeft(const QString &language);

// Stores the code (on disk before it returns), rebuilds the shell in that
// language, then sets appLocale of the registered AppController.
QCoro::Task<> changeLanguageTo(QString code);
