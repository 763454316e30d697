#pragma once

#include "teacher/course/tree/TreePageState.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

// The teacher's course page: the course it shows (its `id` argument, else the
// course entered last), what the bar, the figures and the buttons show of the
// controller's records, and the pages they open.
class DetailsCourseState : public TreePageState
{
    Q_OBJECT
    QML_ELEMENT
    // 0: opened without an id before any course was entered; nothing is asked then.
    Q_PROPERTY(int courseId READ courseId NOTIFY itemChanged)
    // The controller's header is this page's course (not empty, not another course's).
    Q_PROPERTY(bool headerHeld READ headerHeld NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY shownChanged)
    Q_PROPERTY(QString termsText READ termsText NOTIFY shownChanged)
    Q_PROPERTY(bool hasServices READ hasServices NOTIFY shownChanged)

public:
    explicit DetailsCourseState(QObject *parent = nullptr);

    int courseId() const { return itemId(); }
    bool headerHeld() const;
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString subscribersText() const;
    QString durationText() const;
    QString termsText() const;
    bool hasServices() const;

    // The subscriber figure and "New Term": once this course's header is held.
    Q_INVOKABLE bool openSubscribers();
    Q_INVOKABLE bool newTerm();
    // Compiles the page a term or service card opens on the engine's loader thread,
    // so that a tap only makes it; held while this page lives.
    Q_INVOKABLE void preloadSubCoursePage();

private:
    QString courseName() const;

    QQmlComponent *m_subCoursePage = nullptr; // a child of this state
};
