#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/teacher/SubscribersModels.h"
#include "teacher/billing/subscribers/SubscribersRules.h"
#include "teacher/course/CourseTeacherController.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The subscribers of one course, sub-course or lecture: the `record` and `word`
// the content page pushed, the tree controller's load of that kind after the
// first frame, the header and the rows of the record it loaded, and the crumbs.
class SubscribersState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)
    // Until the load has begun and while it runs the page shows the loading view (never for a
    // word that loads nothing).
    Q_PROPERTY(bool loading READ loading NOTIFY shownChanged)
    Q_PROPERTY(QString word READ word CONSTANT)
    // The header row: the item's name, the count line and the category.
    Q_PROPERTY(QString nameText READ nameText NOTIFY shownChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY shownChanged)
    Q_PROPERTY(QString categoryText READ categoryText NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(int courseId READ courseId NOTIFY shownChanged)
    // One row per subscriber of the loaded record, in reply order, with the roles
    // nameText, dateText, detailText, trailingKind (0 nothing, 1 services,
    // 2 withdrawal), trailingText and isWithdrawn.
    Q_PROPERTY(RecordListModel *rows READ rowsModel CONSTANT)

public:
    using Subscriber = models::subscribers::Subscribers;

    explicit SubscribersState(QObject *parent = nullptr);

    CourseTeacherController *controller() const { return m_controller; }
    bool loading() const;
    QString word() const { return m_word; }
    QString nameText() const;
    QString countText() const;
    QString categoryText() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    int courseId() const;
    RecordListModel *rowsModel() { return &m_rows; }
    const RecordList<Subscriber> &rows() const { return m_rows; }

    // The load of the page's kind with the record's id; once per page.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void shownChanged();

private:
    void refresh();
    std::optional<qint64> count() const;
    Name categoryName() const;
    const QList<Subscriber> *subscribers() const;

    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_record;
    QString m_word;
    subscriberspage::Kind m_kind;
    RecordList<Subscriber> m_rows;
    bool m_started = false;
};
