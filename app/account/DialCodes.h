#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The countries of the dial-code picker (a bundled list with Arabic and
// English names), searched by name in either language or by code.
class DialCodes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DialCodes &instance();
    static DialCodes *create(QQmlEngine *, QJSEngine *);

    struct Country
    {
        QString iso, en, ar, code;
    };
    const QList<Country> &countries() const { return m_countries; }

    // {iso, name (in the UI language), code} of every country that matches,
    // in list order; all of them for an empty query.
    Q_INVOKABLE QVariantList search(const QString &query) const;

private:
    DialCodes();
    QList<Country> m_countries;
};
