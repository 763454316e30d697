#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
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
    // The face of the UI language, which the root view hands down to every control.
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY languageChanged)
    // The two faces, for a text that keeps one whatever the UI language.
    Q_PROPERTY(QString arabicFontFamily READ arabicFontFamily CONSTANT)
    Q_PROPERTY(QString latinFontFamily READ latinFontFamily CONSTANT)
    // The window's width, which pages size themselves by; 1280 until it has one.
    Q_PROPERTY(qreal width READ width NOTIFY widthChanged)
public:
    static constexpr qreal kDefaultWidth = 1280;

    static AppShell &instance();
    static AppShell *create(QQmlEngine *, QJSEngine *);

    // DeepLinkingController, the connectivity controller, then the first page.
    Q_INVOKABLE void start();

    bool rightToLeft() const;
    QString language() const;
    QString fontFamily() const;
    QString arabicFontFamily() const;
    QString latinFontFamily() const;
    // The face of a text's own script (the Arabic one when it holds an Arabic letter).
    Q_INVOKABLE QString fontFor(const QString &text) const;

    qreal width() const;
    // The window the app shows (the entry point's view, a test's window).
    void setWindow(QWindow *window);
    // Tells the shell to rebuild with the new language.
    void notifyLanguageChanged() { Q_EMIT languageChanged(); }

Q_SIGNALS:
    void languageChanged();
    void started();
    void widthChanged();

private:
    // One instance, shared with QML through create().
    AppShell() = default;

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_resized;
    QMetaObject::Connection m_gone;
};
