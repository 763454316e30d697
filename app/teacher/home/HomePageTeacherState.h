#pragma once

#include "account/MyDrawerController.h"
#include "teacher/home/HomeTeacherController.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The teacher home page's state: the controllers it shows, found when the page
// is made (which also registers the course tree's controller the cards use),
// its loads, and the story bubbles with their watched marks.
class HomePageTeacherState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeTeacherController *home READ home CONSTANT)
    // One bubble per story group of the home: id, name, thumb, live, opened.
    Q_PROPERTY(QVariantList storyBubbles READ storyBubbles NOTIFY storyBubblesChanged)

public:
    explicit HomePageTeacherState(QObject *parent = nullptr);

    HomeTeacherController *home() const { return m_home; }
    MyDrawerController *drawer() const { return m_drawer; }
    QVariantList storyBubbles() const;

    // After the first frame: the home.
    Q_INVOKABLE void start();
    // A pull: the home and, for a signed-in teacher, the short profile, not awaited.
    Q_INVOKABLE void refresh();
    // The bubble at `index`: the story pages on that group.
    Q_INVOKABLE void tapStory(int index);

Q_SIGNALS:
    void storyBubblesChanged();

private:
    void loadProfile();

    QPointer<HomeTeacherController> m_home;
    QPointer<MyDrawerController> m_drawer;
};
