#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the teacher's content cards show, from the record maps their lists hand
// them, and what a tap on them does. Prices are texts as the server sends them,
// shown with two decimals; a text that is no number is shown as sent, without a
// struck price or a percentage.
class TeacherCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Card { CourseCard, ActiveClassCard, SubCourseCard, ServiceCard, LectureCard };
    Q_ENUM(Card)

    explicit TeacherCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // "12.50"; a text that is no number as sent; "0.00" when missing.
    Q_INVOKABLE static QString twoDecimals(const QVariant &amount);
    // Not missing and read as a number other than 0.
    Q_INVOKABLE static bool nonZero(const QVariant &amount);
    // "(-25.00%)".
    Q_INVOKABLE static QString discountText(const QVariantMap &record);

    // ---- course card ----
    // `price_after_discount` when present and not 0, else `price`.
    Q_INVOKABLE static QVariant effectivePrice(const QVariantMap &record);
    // "7.50 KD" (the translated word after a space).
    Q_INVOKABLE static QString coursePriceBadge(const QVariantMap &course);
    // The percentage: a discounted price is given and the percentage is not 0.
    Q_INVOKABLE static bool courseShowsPercentage(const QVariantMap &course);
    // The struck price: as the percentage, and the discounted price is not 0 either.
    Q_INVOKABLE static bool courseShowsOldPrice(const QVariantMap &course);
    // "10.00 KD" (never translated).
    Q_INVOKABLE static QString courseOldPrice(const QVariantMap &course);
    // `is_approved` 0 or missing.
    Q_INVOKABLE static bool isPending(const QVariantMap &course);
    Q_INVOKABLE static QString subscribersText(const QVariantMap &course);
    // The hidden mark: only where settings show, for a course whose `active` is not true.
    Q_INVOKABLE static bool showsHiddenMark(const QVariantMap &record, bool showSettings);
    // The translated "Has attendance" unless `has_attendance` is 0 (a missing one counts as not 0).
    Q_INVOKABLE static QString attendanceText(const QVariantMap &record);

    // ---- active class (the course card's other form) ----
    Q_INVOKABLE static QString classStudents(const QVariantMap &activeClass);
    // "yyyy/MM/dd", empty without a date.
    Q_INVOKABLE static QString classDate(const QVariantMap &activeClass);
    // "15.00 KD" (never translated).
    Q_INVOKABLE static QString classPriceBadge(const QVariantMap &activeClass);

    // ---- sub-course card ----
    // "4.50KD": the translated word without a space.
    Q_INVOKABLE static QString subCoursePriceBadge(const QVariantMap &subCourse);
    // The struck price and the percentage: the discounted price alone decides.
    Q_INVOKABLE static bool subCourseShowsDiscount(const QVariantMap &subCourse);
    Q_INVOKABLE static QString subCourseOldPrice(const QVariantMap &subCourse);
    Q_INVOKABLE static int lecturesCount(const QVariantMap &subCourse);

    // ---- service card ----
    // "3.00 KD" of `price`.
    Q_INVOKABLE static QString servicePriceBadge(const QVariantMap &service);
    // "(2 KD With Course )" with the discounted price as sent; empty without one.
    Q_INVOKABLE static QString serviceWithCourse(const QVariantMap &service);

    // ---- lecture card ----
    // `price` as sent and " KD".
    Q_INVOKABLE static QString lecturePriceBadge(const QVariantMap &lecture);
    // "2" and the translated "Notes", without a space.
    Q_INVOKABLE static QString notesText(const QVariantMap &lecture);

    // ---- taps ----
    // The course page of a course card; its loading shows until the page's loads end.
    Q_INVOKABLE static bool openCourse(const QVariantMap &course, bool onTeacherHome);
    Q_INVOKABLE static bool openActiveClass(const QVariantMap &activeClass, bool onTeacherHome, bool showSettings);
    // A term or a service: the sub-course page.
    Q_INVOKABLE static bool openSubCourse(const QVariantMap &subCourse);
    Q_INVOKABLE static bool openLecture(const QVariantMap &lecture);
    // A search result (CourseCard, SubCourseCard or LectureCard): its page with its id, then the
    // tree's loading flag. The search is reached from the teacher home, and its crumbs lead there.
    Q_INVOKABLE static bool openFound(const QVariantMap &record, int card);

    // The settings sheet's arguments of a card: {positional: [visible, id, word], named: {...}}.
    Q_INVOKABLE static QVariantMap settingsArguments(int card, const QVariantMap &record, int index,
                                                     bool inCurrentCourses);
    // The settings control: the card's settings sheet.
    Q_INVOKABLE static void openSettings(int card, const QVariantMap &record, int index, bool inCurrentCourses);
};
