#pragma once

#include "core/state/Property.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The yes/no input of an animation of ours: the views that show the
// animation follow `value`; the actions that trigger it flip it.
class AnimationInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the animation loaders")
    Q_PROPERTY(QString name READ name CONSTANT)
    PEXA_PROPERTY(bool, value, setValue);

public:
    AnimationInput(const QString &name, QObject *parent) : QObject(parent), m_value(false), m_name(name) {}
    QString name() const { return m_name; }
    Q_INVOKABLE void flip() { setValue(!value()); }

private:
    QString m_name;
};
