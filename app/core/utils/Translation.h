#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Every visible text goes through the two tables "en" and "ar": the UI
// language's table, then Arabic, then the key itself.
class Translation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Table = QHash<QString, QString>;

    static Translation &instance();
    static Translation *create(QQmlEngine *, QJSEngine *);

    // The text of `key` in the current UI language.
    Q_INVOKABLE QString t(const QString &key) const;
    // A bilingual name (a record's {ar, en} map) in the current UI language:
    // Name::translated, so "" when that side is missing, never the other side.
    Q_INVOKABLE QString name(const QVariant &name) const;
    QString lookup(const QString &key, const QString &language) const;

    // Language code -> table, read from the resources once: in the background
    // from preload() on, else at the first call, which waits for that read.
    const QHash<QString, Table> &keys() const;
    static void preload();

private:
    // One instance, shared with QML through create().
    Translation() = default;
};

// C++ form of Translation.t (keys are written as translate(QStringLiteral("key"))).
QString translate(const QString &key);
