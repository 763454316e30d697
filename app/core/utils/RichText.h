#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Server-sent HTML for a Qt rich-text view: Windows line breaks become
// paragraphs, and nothing in it may run or fetch anything (scripts, frames,
// pictures and style sheets pointing at outside addresses are dropped).
class RichText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static RichText &instance();
    static RichText *create(QQmlEngine *, QJSEngine *);

    static QString fromServerHtml(const QString &text);
    // Server text shown as a plain line: tags dropped, entities read.
    static QString toPlainText(const QString &text);
    // Any Arabic letter anywhere: the whole text is set in the Arabic font.
    static bool hasArabic(const QString &text);
    // The Arabic face when hasArabic(), the other one otherwise (appfonts::forText).
    static QString fontFor(const QString &text);
    // A tapped link: opened by the launcher when its scheme is one we hand out,
    // otherwise only logged ("Could not launch " + the link). False then.
    static bool openLink(const QString &link);

    Q_INVOKABLE QString html(const QString &text) const { return fromServerHtml(text); }
    Q_INVOKABLE QString plain(const QString &text) const { return toPlainText(text); }
    Q_INVOKABLE bool isArabic(const QString &text) const { return hasArabic(text); }
    Q_INVOKABLE bool open(const QString &link) const { return openLink(link); }

private:
    RichText() = default;
};
