#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Our own animation files under assets/jsons: JSON with the mark, colour,
// duration, easing and scale range that CheckoutAnimation draws.
class AnimationFile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AnimationFile(QObject *parent = nullptr) : QObject(parent) {}
    // Empty when the file is missing or not JSON.
    Q_INVOKABLE static QVariantMap read(const QString &asset)
    {
        QFile file(QStringLiteral(":/") + asset);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
    }
};
