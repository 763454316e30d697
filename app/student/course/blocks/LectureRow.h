#pragma once

#include "models/CourseDetailsModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CartActions;

namespace lecturerows {

// Where the row stands.
struct Context
{
    std::optional<int> lectureIndex; // none in the favourites
    bool parentInCart = false;
    qint64 courseLocked = 0;
    qint64 courseBlocked = 0;
    bool isLast = false;
    bool isService = false;
    QString lang = QStringLiteral("ar");
};

// What a lecture row shows, in both layouts.
struct View
{
    QString number; // "1 "
    bool arrowMirrored = false;
    QString title;
    bool titleArabic = false;
    bool featured = false;
    QString feather;
    // "subscribed", "amount", "free", "empty" (course layout: an invisible pill),
    // "hidden" (favourites: "Not Available" kept transparent).
    QString pill;
    QString amount; // "5.00 KD"
    bool notesShown = false;
    QString notes; // "3 Notes"
    QString duration;
    bool locked = false;
    bool cartShown = false;
    bool inCart = false;
    QString cartIcon;
    bool lastGap = false; // the 2-high gap under the last lecture of a sub-course
    bool divider = true;
    QVariantMap toMap() const;
};

View courseLayout(const models::course_details::SubCourseLecture &l, const Context &c);
View favoritesLayout(const models::course_details::SubCourseLecture &l, const Context &c);

} // namespace lecturerows

// The taps of one `LectureItem`: its cart, heart and card. `lecture` is the
// row's record as a map; what the row shows are its list's roles
// (courseblocks::lectureRoles, the favourites' lecture roles), which follow
// the marks, so the next tap reads the record as the list holds it.
class LectureRow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap lecture READ lecture WRITE setLecture NOTIFY inputsChanged)
    Q_PROPERTY(bool favoritesLayout MEMBER m_favoritesLayout NOTIFY inputsChanged)
    Q_PROPERTY(bool inFavorites MEMBER m_inFavorites NOTIFY inputsChanged)
    Q_PROPERTY(bool markOrigin MEMBER m_markOrigin NOTIFY inputsChanged)
    Q_PROPERTY(bool isService MEMBER m_isService NOTIFY inputsChanged)
    Q_PROPERTY(int lectureCourseId MEMBER m_lectureCourseId NOTIFY inputsChanged)
    Q_PROPERTY(int lectureSubCourseId MEMBER m_lectureSubCourseId NOTIFY inputsChanged)
    Q_PROPERTY(int parentPosition MEMBER m_parentPosition NOTIFY inputsChanged)

public:
    explicit LectureRow(QObject *parent = nullptr);

    QVariantMap lecture() const { return m_lecture; }
    void setLecture(const QVariantMap &l);
    const models::course_details::SubCourseLecture &record() const { return m_record; }

    // Awaited in tests; an exception of the request layer goes on to the caller.
    QCoro::Task<> cartTap();
    QCoro::Task<> heartTap();
    Q_INVOKABLE void tapCart();
    Q_INVOKABLE void tapHeart();
    // The favourites card: the course page on this lecture, first tab.
    Q_INVOKABLE void openCourse();

Q_SIGNALS:
    void inputsChanged();
    // After a cart or favourite change, accepted or not.
    void changed();
    // An accepted favourite change: the heart plays.
    void heartToggled();

private:
    CartActions *home() const;

    QVariantMap m_lecture;
    models::course_details::SubCourseLecture m_record; // read once per lecture map
    bool m_favoritesLayout = false;
    bool m_inFavorites = false;
    bool m_markOrigin = false;
    bool m_isService = false;
    int m_lectureCourseId = 0;
    int m_lectureSubCourseId = 0;
    int m_parentPosition = -1;
};
