#pragma once

#include "core/listmodels/RecordListModel.h"
#include "student/course/blocks/CourseRows.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CourseController;
class CartActions;

namespace courseblocks {
// The roles of a header row ("subCourse", "service", "subServices",
// "attendanceOption"): its rules' map and `holdsInCart`.
QVariantMap rowRoles(const QString &kind, const models::course_details::SubCourse &s,
                     const models::course_details::CourseDetails &d, const QString &lang,
                     std::optional<qint64> inCartFlag = std::nullopt);
// The sub-course (or the whole course) is in the cart: its lectures show no cart button.
bool holdsInCart(const models::course_details::SubCourse &s, const models::course_details::CourseDetails &d);
// The roles of a lecture of `holder` in the course layout, with `itemId`;
// `lastBlock`: `holder` is the last block of its list (its last lecture ends the list).
QVariantMap lectureRoles(const models::course_details::SubCourseLecture &l,
                         const models::course_details::SubCourse &holder,
                         const models::course_details::CourseDetails &d, bool isService, bool lastBlock,
                         const QString &lang);
} // namespace courseblocks

// The state behind one buyable block of a course's contents. It reads the
// course state's records on the C++ side (they hold what their maps leave
// out: a block's lectures, the attendance cart flag, the notes flags) and
// sends the cart changes through the home controller.
//
// kind: "subCourse" and "service" (header rows, by `position` in the course's
// lists), "subServices" (the attendance block under a bought sub-course),
// "attendanceCard" (the sub-course page's card), "notes" (paper notes),
// "attendanceOption" (by `position` in the attendance options), "description".
class CourseBlock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY inputsChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY inputsChanged)
    // The page shows the block's lectures (or its notes).
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap view READ view NOTIFY viewChanged)
    // The block's lectures (a sub-course's or a service's `classes`) while it
    // is open, with the roles of courseblocks::lectureRoles; a change of the
    // course changes their rows in place.
    Q_PROPERTY(RecordListModel *lectureList READ lectureList CONSTANT)
    // The record the block shows, as a map (the attendance sheet takes it).
    Q_PROPERTY(QVariantMap record READ record NOTIFY viewChanged)
    // The services block's own in-cart flag, taken from the record once.
    Q_PROPERTY(int inCartFlag READ inCartFlag NOTIFY viewChanged)

public:
    explicit CourseBlock(QObject *parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString &k);
    int position() const { return m_position; }
    void setPosition(int p);
    bool open() const { return m_open; }
    void setOpen(bool o);

    QVariantMap view() const;
    RecordListModel *lectureList() { return &m_lectureList; }
    QVariantMap record() const;
    int inCartFlag() const { return int(m_inCartFlag.value_or(0)); }

    // What the next tap of the cart button does.
    courserows::Tap nextTap() const;
    // The taps, awaited in tests; an exception of the request layer goes on to the caller.
    QCoro::Task<> cartTap();
    QCoro::Task<> noteCartTap(int index);
    QCoro::Task<> upgradeTap();
    Q_INVOKABLE void tapCart();
    Q_INVOKABLE void tapNoteCart(int index);
    Q_INVOKABLE void tapNotesCart();
    Q_INVOKABLE void tapUpgrade();
    // The help sheet of a service or an attendance option.
    Q_INVOKABLE void openHelp();
    // The teacher of the description block.
    Q_INVOKABLE void openTeacher();

    static QString attendanceSheetSource();

Q_SIGNALS:
    void inputsChanged();
    void viewChanged();
    // The page rebuilds.
    void refresh();
    // An attendance upgrade's checkout page closed.
    void upgraded();

private:
    CourseController *course() const;
    CartActions *home() const;
    void watchCourse();
    const models::course_details::SubCourse *subCourse() const;
    void takeInitialFlag();
    void syncLectures();

    QString m_kind = QStringLiteral("subCourse");
    int m_position = -1;
    bool m_open = false;
    std::optional<qint64> m_inCartFlag;
    std::optional<qint64> m_flagOf; // the sub-course the flag belongs to
    QPointer<CourseController> m_watched;
    RecordList<models::course_details::SubCourseLecture> m_lectureList{1000};
};
