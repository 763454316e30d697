/*
 * Turns an item's word and its subscribers' records into what the subscribers page shows, with
 * plain functions that keep no state. The kind found from the word decides how deep the crumb
 * trail goes and what a row shows at its end. A row is put together from the name, day and phone
 * helpers, which replace missing values with empty texts.
 */
#include "teacher/billing/subscribers/SubscribersRules.h"

#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/tree/TeacherTreeRules.h"

#include <QDateTime>

namespace subscriberspage {

Kind kindOf(const QString &word)
{
    if (word == ItemTypeWords::course)
        return Kind::Course;
    if (word == ItemTypeWords::subCourse)
        return Kind::SubCourse;
    if (word == ItemTypeWords::classCourse)
        return Kind::Lecture;
    return Kind::None;
}

QVariantList crumbTargets(Kind kind, bool treeFromHome)
{
    if (kind == Kind::None)
        return {};
    // Targets and labels have to keep the same number and order, as they describe the same crumbs.
    // A course gives three and a lecture five; the last target is empty because that crumb is the
    // page itself.
    QVariantList out{TeacherTreeRules::coursesCrumbTarget(treeFromHome), QString(routes::detailsCourse)};
    if (kind != Kind::Course)
        out.append(QString(routes::detailsSubCourse));
    if (kind == Kind::Lecture)
        out.append(QString(routes::detailsLecture));
    out.append(QString());
    return out;
}

QStringList crumbLabels(Kind kind, const QString &courseName, const QString &subCourseName, const QString &lectureName)
{
    if (kind == Kind::None)
        return {};
    // The course name is the one shortened; the sub-course and lecture names are taken as they
    // come.
    QStringList out{translate(QStringLiteral("My Courses")), shortName(courseName)};
    if (kind != Kind::Course)
        out.append(subCourseName);
    if (kind == Kind::Lecture)
        out.append(lectureName);
    out.append(translate(QStringLiteral("Subscribers")));
    return out;
}

QString shortName(const QString &courseName) { return TeacherTreeRules::shortName(courseName); }

QString fullName(const models::subscribers::Subscribers &s)
{
    return s.firstName.value_or(QString()) + QLatin1Char(' ') + s.lastName.value_or(QString());
}

QString dayText(const QString &dateTime)
{
    const QString text = dateTime.trimmed();
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A second try for texts with a blank between day and time, such as "2024-05-01 10:30:00".
    if (!at.isValid())
        at = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!at.isValid()) {
        // Last comes a plain date; text that is none of these, the empty one included, gives an
        // empty result.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    }
    // The day is the one written in the text, with no change to local time: "2024-05-01T23:30:00Z"
    // gives "2024/05/01".
    return at.toString(QStringLiteral("yyyy/MM/dd"));
}

QString phoneText(const QString &code, const QString &phone, const QString &language, bool fixed)
{
    // With code 20 and phone 1234 this gives "+20-1234", and the other form "20-1234+", whose plus
    // is drawn left of the digits in a right-to-left line.
    if (fixed || language == QLatin1String("en"))
        return QLatin1Char('+') + code + QLatin1Char('-') + phone;
    return code + QLatin1Char('-') + phone + QLatin1Char('+');
}

bool withdrawn(const models::subscribers::Subscribers &s) { return s.withdrawnAt.has_value(); }

Row row(const models::subscribers::Subscribers &s, Kind kind, const QString &language)
{
    Row r;
    r.name = fullName(s);
    r.date = dayText(s.date.value_or(QString()));
    r.withdrawn = withdrawn(s);
    r.phone = phoneText(s.phoneCode.value_or(QString()), s.phone.value_or(QString()), language,
                        r.withdrawn && kind == Kind::Lecture);
    // A withdrawal goes before the services: a withdrawn course subscriber with a services text
    // shows the withdrawal only.
    if (r.withdrawn) {
        r.trailing = Trailing::Withdrawal;
        // The value is raw JSON, and get<std::string>() throws on another type, so the type is
        // tested first; a value that is no string leaves the label without a day.
        const QString at =
            s.withdrawnAt->is_string() ? QString::fromStdString(s.withdrawnAt->get<std::string>()) : QString();
        r.trailingText = translate(QStringLiteral("withdrawn in ")) + dayText(at);
    } else if (kind == Kind::Course && s.servicesNumbers) {
        r.trailing = Trailing::Services;
        r.trailingText = *s.servicesNumbers;
    }
    return r;
}
} // namespace subscriberspage
