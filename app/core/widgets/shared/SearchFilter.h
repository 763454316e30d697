#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The dropdown's search: which labels match the typed text.
class SearchFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SearchFilter &instance();
    static SearchFilter *create(QQmlEngine *, QJSEngine *);

    // Indexes of the labels that contain the query, ignoring case and the
    // spaces around it; every index for an empty query.
    Q_INVOKABLE static QVariantList matches(const QStringList &labels, const QString &query);

private:
    SearchFilter() = default;
};
