#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/HomeModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The desktop add-ons picker of a course: the attendance options and the
// services with their ticks, and Confirm, which adds the course with what was
// chosen. While one is alive the app-wide picker flag is up.
class AddOnsPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A home course card's record; without `fromdet` the picker works on it.
    Q_PROPERTY(QVariantMap data READ data WRITE setData NOTIFY changed)
    Q_PROPERTY(bool fromdet MEMBER m_fromdet NOTIFY changed)
    Q_PROPERTY(bool fromHome MEMBER m_fromHome NOTIFY changed)
    Q_PROPERTY(bool fromFav MEMBER m_fromFav NOTIFY changed)
    Q_PROPERTY(bool fromTeach MEMBER m_fromTeach NOTIFY changed)
    Q_PROPERTY(bool fromseeAll MEMBER m_fromseeAll NOTIFY changed)
    Q_PROPERTY(bool fromCourse MEMBER m_fromCourse NOTIFY changed)
    // A tick changes its row in place: the focus stays on the box.
    Q_PROPERTY(RecordListModel *rows READ rowList CONSTANT)
    Q_PROPERTY(bool showGroup READ showGroup NOTIFY changed)
    // The attendance options the group offers and the chosen one's position (-1: none).
    Q_PROPERTY(RecordListModel *attendanceList READ attendanceList NOTIFY attendancesChanged)
    Q_PROPERTY(int selectedAttendance READ selectedAttendance NOTIFY attendancesChanged)

public:
    explicit AddOnsPicker(QObject *parent = nullptr);
    ~AddOnsPicker() override;

    QVariantMap data() const { return m_data; }
    void setData(const QVariantMap &d);
    // Takes the add-ons of the course it is for, all unticked.
    Q_INVOKABLE void open();
    // Add-on rows: every service, and the attendance option when it is the only one.
    RecordListModel *rowList() { return &m_rows; }
    bool showGroup() const;
    RecordListModel *attendanceList() const;
    int selectedAttendance() const;
    // A tap on an option of the group: it is chosen, or cleared when it was.
    Q_INVOKABLE void chooseAttendance(int position);
    Q_INVOKABLE void toggle(int index);
    const QList<models::home::AddOn> &addOns() const { return m_addOns; }

    QCoro::Task<bool> confirm();
    Q_INVOKABLE void confirmTap();
    // The close icon or the dialog's own dismissal.
    Q_INVOKABLE void closed();

Q_SIGNALS:
    void changed();
    void attendancesChanged();
    void refresh();

private:
    qint64 courseId() const;
    QString courseName() const;

    QVariantMap m_data;
    bool m_fromdet = false;
    bool m_fromHome = false;
    bool m_fromFav = false;
    bool m_fromTeach = false;
    bool m_fromseeAll = false;
    bool m_fromCourse = false;
    QList<models::home::AddOn> m_addOns;
    RecordList<models::home::AddOn> m_rows;
    void syncRows();
};

// The attendance sheet of a sub-course: one tick, and Confirm, which adds the
// sub-course and, when ticked, its attendance after it.
class AttendanceSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The course page's sub-course record (bilingual name), or the sub-course details' one.
    Q_PROPERTY(QVariantMap sub READ sub WRITE setSub NOTIFY changed)
    Q_PROPERTY(QVariantMap subDet READ subDet WRITE setSubDet NOTIFY changed)
    Q_PROPERTY(bool attendanceChecked MEMBER m_checked NOTIFY changed)
    Q_PROPERTY(QString priceText READ priceText NOTIFY changed)

public:
    explicit AttendanceSheet(QObject *parent = nullptr);
    ~AttendanceSheet() override;

    QVariantMap sub() const { return m_sub; }
    void setSub(const QVariantMap &v);
    QVariantMap subDet() const { return m_subDet; }
    void setSubDet(const QVariantMap &v);
    bool attendanceChecked() const { return m_checked; }
    void setAttendanceChecked(bool v);
    QString priceText() const;

    QCoro::Task<bool> confirm();
    Q_INVOKABLE void confirmTap();

Q_SIGNALS:
    void changed();
    void refresh();

private:
    QVariantMap m_sub;
    QVariantMap m_subDet;
    bool m_checked = false;
    bool m_added = false;
    bool m_alertOpened = false;
};
