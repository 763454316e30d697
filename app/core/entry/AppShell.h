#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The C++ side of the root view: what it registers when it starts.
class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY languageChanged)
public:
    static AppShell &instance();
    static AppShell *create(QQmlEngine *, QJSEngine *);

    // DeepLinkingController, the connectivity controller, then the first page.
    Q_INVOKABLE void start();

    bool rightToLeft() const;
    QString language() const;
    QString fontFamily() const;
    // Tells the shell to rebuild with the new language.
    void notifyLanguageChanged() { Q_EMIT languageChanged(); }

Q_SIGNALS:
    void languageChanged();
    void started();

private:
    // One instance, shared with QML through create().
    AppShell() = default;
};
