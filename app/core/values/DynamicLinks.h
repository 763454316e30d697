#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The app's shared links: one address on the link domain that opens the app
// (by its Android package and iOS app ids) at a page of the class or the pay
// request. Made from the settings and the integer id only.
class DynamicLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DynamicLinks(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString activeClass(qint64 id);
    Q_INVOKABLE static QString payToTeacher(qint64 id);
};
