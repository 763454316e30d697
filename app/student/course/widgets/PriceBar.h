#pragma once

#include "models/CourseDetailsModels.h"
#include "models/LectureDetailsModels.h"
#include "models/SubCourseDetailsModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CourseController;
class CartActions;

namespace pricebar {

enum class Form { Course, SubCourse, Lecture };
enum class Action { Remove, RemoveNotAwaited, OpenPicker, OpenSheet, Add };

// What the rules read of the item the bar offers.
struct Item
{
    Form form = Form::Course;
    std::optional<qint64> id;
    QString name; // in the UI language
    std::optional<QString> price;
    std::optional<QString> priceAfterDiscount;
    std::optional<QString> discountPercentage;
    std::optional<qint64> forSale;
    std::optional<qint64> isPurchased;
    std::optional<qint64> inCart;
    std::optional<qint64> hasAttendance;
    bool hasAddOns = false;
    // Sub-course form: the title and the cart button follow the course.
    std::optional<QString> coursePrice;
    std::optional<qint64> courseForSale;
};

// What the bar draws.
struct View
{
    bool titleShown = false;
    QString title;
    bool priceShown = false;
    bool free = false;
    QString amount;   // "8.00 KD"
    QString oldPrice; // struck through, only beside a discounted amount
    QString discount; // "(-20.00%)"
    bool cartShown = false;
    QString cartIcon;
};

// A missing or unreadable price counts as 0.
bool priceIsZero(const std::optional<QString> &price);
// `compact`: the lecture and sub-course pages' bar; `onlyWord`: the title ends with "only".
View describe(const Item &item, bool compact, bool onlyWord);
Action cartAction(const Item &item);

Item fromCourse(const models::course_details::CourseDetails &course);
Item fromLecture(const models::lecture_details::Lecture &lecture);
Item fromSubCourse(const models::sub_course_details::SubCourseDetails &sub,
                   const models::course_details::CourseDetails &course);

} // namespace pricebar

// The state behind both price bars: which item they offer, what they show
// and what a tap on the cart or on the heart does. The page owns the flags
// `isFavorite` and `inCart`; `refresh` is the page's rebuild after an action.
class PriceBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)
    Q_PROPERTY(bool isLecture READ isLecture WRITE setIsLecture NOTIFY inputsChanged)
    Q_PROPERTY(bool isSubCourse READ isSubCourse WRITE setIsSubCourse NOTIFY inputsChanged)
    // Undefined: not given (the desktop title then ends with "only").
    Q_PROPERTY(QVariant showBar READ showBar WRITE setShowBar NOTIFY inputsChanged)
    Q_PROPERTY(int subCourseIndex READ subCourseIndex WRITE setSubCourseIndex NOTIFY inputsChanged)
    // The lecture was opened from the services list; `subCourseIndex` is its place there.
    Q_PROPERTY(bool isService READ isService WRITE setIsService NOTIFY inputsChanged)
    Q_PROPERTY(QString itemType READ itemType WRITE setItemType NOTIFY inputsChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite WRITE setIsFavorite NOTIFY isFavoriteChanged)
    Q_PROPERTY(bool inCart READ inCart WRITE setInCart NOTIFY inCartChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY viewChanged)
    Q_PROPERTY(QString form READ formName NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap view READ viewMap NOTIFY viewChanged)

public:
    explicit PriceBar(QObject *parent = nullptr);

    bool compact() const { return m_compact; }
    void setCompact(bool v);
    bool isLecture() const { return m_isLecture; }
    void setIsLecture(bool v);
    bool isSubCourse() const { return m_isSubCourse; }
    void setIsSubCourse(bool v);
    QVariant showBar() const { return m_showBar ? QVariant(*m_showBar) : QVariant(); }
    void setShowBar(const QVariant &v);
    int subCourseIndex() const { return m_subCourseIndex; }
    void setSubCourseIndex(int v);
    bool isService() const { return m_isService; }
    void setIsService(bool v);
    QString itemType() const { return m_itemType; }
    void setItemType(const QString &v);
    bool isFavorite() const { return m_isFavorite; }
    void setIsFavorite(bool v);
    bool inCart() const { return m_inCart; }
    void setInCart(bool v);

    pricebar::Form currentForm() const;
    pricebar::Item item() const;
    pricebar::View currentView() const;
    bool shown() const;
    QString formName() const;
    QVariantMap viewMap() const;

    // The taps, for tests; an exception of the request layer goes on to the caller.
    QCoro::Task<> cartTap();
    QCoro::Task<> favouriteTap();
    Q_INVOKABLE void tapCart();
    Q_INVOKABLE void tapHeart();

    static QString pickerSource();
    static QString sheetSource();

Q_SIGNALS:
    void inputsChanged();
    void isFavoriteChanged();
    void inCartChanged();
    void viewChanged();
    // The page rebuilds.
    void refresh();
    // An accepted favourite change: the heart plays.
    void heartToggled();

private:
    CourseController *course() const;
    CartActions *home() const;
    void watchCourse();

    bool m_compact = false;
    bool m_isLecture = false;
    bool m_isSubCourse = false;
    std::optional<bool> m_showBar;
    int m_subCourseIndex = -1;
    bool m_isService = false;
    QString m_itemType = QStringLiteral("course");
    bool m_isFavorite = false;
    bool m_inCart = false;
    QPointer<CourseController> m_watched;
};
