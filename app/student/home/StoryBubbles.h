#pragma once

#include "models/HomeModels.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class HomeController;

// The bubbles of the home feed's stories strip: one per group of the home
// payload, with its watched mark.
class StoryBubbles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY groupsChanged)
public:
    explicit StoryBubbles(QObject *parent = nullptr);
    QVariantList groups() const;
    bool loading() const;
    // A tap on bubble `index`: the story pages open on that group.
    Q_INVOKABLE void tap(int index);
    // What a bubble draws of a group: id, name, thumb, live, opened.
    static QVariantMap bubble(const models::home::StoryModel &group, bool opened);

Q_SIGNALS:
    void groupsChanged();

private:
    QPointer<HomeController> m_home;
};
