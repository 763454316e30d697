#pragma once

#include "teacher/course/tree/TreePageState.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The teacher's page of one term or service: the sub-course it shows (its `id`
// argument, else the one entered last), what the bar and the figures show of the
// controller's records, and the pages it opens.
class DetailsSubCourseState : public TreePageState
{
    Q_OBJECT
    QML_ELEMENT
    // 0: opened without an id before any sub-course was entered; nothing is asked then.
    Q_PROPERTY(int subCourseId READ subCourseId NOTIFY itemChanged)
    // The course the crumbs lead back to.
    Q_PROPERTY(int courseId READ courseId NOTIFY shownChanged)
    Q_PROPERTY(bool headerHeld READ headerHeld NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY shownChanged)
    Q_PROPERTY(QString lecturesText READ lecturesText NOTIFY shownChanged)

public:
    explicit DetailsSubCourseState(QObject *parent = nullptr);

    int subCourseId() const { return itemId(); }
    int courseId() const;
    bool headerHeld() const;
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString subscribersText() const;
    QString durationText() const;
    QString lecturesText() const;

    // The subscriber figure: once loaded, with this sub-course's header.
    Q_INVOKABLE bool openSubscribers();
    Q_INVOKABLE bool newLecture();

private:
    QString name() const;
    QString courseName() const;
};
