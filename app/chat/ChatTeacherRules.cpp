/*
 * Works out the breadcrumb of a lecture's conversation page and the time text of the inbox.
 * ChatPageState passes its flags to origin(), and the answer selects the targets in
 * crumbTargets(), while crumbLabels() builds the texts from the last reply. Both lists have five
 * entries that belong together by position, so a crumb added to one needs its partner in the
 * other.
 */
#include "chat/ChatTeacherRules.h"

#include "chat/ChatRules.h"
#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"
#include "models/ChatModels.h"
#include "student/course/pages/CoursePageRules.h"

#include <QLocale>
#include <QVariantMap>

namespace chat::teacher {

Origin origin(bool fromAllChats, bool openedFromNotification, bool treeFromHome)
{
    // Several flags can be set at once, so the order decides: the inbox wins over a notification,
    // and that over the home page.
    if (fromAllChats)
        return Origin::AllChats;
    if (openedFromNotification)
        return Origin::Notification;
    return treeFromHome ? Origin::TreeFromHome : Origin::Tree;
}

QVariantList crumbTargets(Origin origin)
{
    const auto page = [](QLatin1StringView route) { return QVariantMap{{QStringLiteral("page"), QString(route)}}; };
    const QLatin1StringView tree[] = {routes::seeAllTeacher, routes::detailsCourse, routes::detailsSubCourse,
                                      routes::detailsLecture};
    QVariantList out;
    for (const QLatin1StringView route : tree) {
        // From the inbox all four crumbs lead back to it. A notification gives maps with a "page"
        // key, the two tree origins bare route names.
        switch (origin) {
        case Origin::AllChats: out.append(page(routes::allChats)); break;
        case Origin::Notification: out.append(page(route)); break;
        case Origin::TreeFromHome:
        case Origin::Tree: out.append(QString(route)); break;
        }
    }
    // Only the first crumb needs arguments in this case, so its bare name is replaced by a map.
    // The loop has already added four entries, so index 0 exists.
    if (origin == Origin::TreeFromHome)
        out[0] = QVariantMap{
            {QStringLiteral("page"), QString(routes::seeAllTeacher)},
            {QStringLiteral("arguments"), QVariantMap{{QStringLiteral("title"), QStringLiteral("My Courses")},
                                                      {QStringLiteral("isCourseActive"), false}}}};
    // The fifth entry is the partner of the "chat" label.
    out.append(QString());
    return out;
}

QString courseCrumb(const QString &courseName) { return coursepages::shortCourseName(courseName); }

QStringList crumbLabels(const models::chat::AllChat &allChat, const QString &language)
{
    const auto &l = allChat.lecture.lecture;
    const auto t = [&language](const char *key) {
        return Translation::instance().lookup(QString::fromLatin1(key), language);
    };
    // Without a lecture id, as before the first reply, the middle labels stay blank but keep their
    // places, so the positions still match the targets.
    if (!l.id)
        return {t("My Courses"), QString(), QString(), QString(), t("chat")};
    return {t("My Courses"), courseCrumb(l.courseName.translated(language)), l.subCourseName.translated(language),
            l.name.translated(language), t("chat")};
}

QString inboxTime(const QString &createdAt, const QString &language)
{
    // A missing time counts as midnight and is shown as 12:00 with the morning text, while a
    // broken one gives no text at all.
    QTime time(0, 0);
    if (!createdAt.isEmpty()) {
        const QDateTime t = chat::messageTime(createdAt);
        if (!t.isValid())
            return {};
        time = t.time();
    }
    const QLocale locale(language == QLatin1String("ar") ? QLocale::Arabic : QLocale::English);
    const QString period = time.hour() < 12 ? locale.amText() : locale.pmText();
    // Hours 0 and 12 both show as 12. Unlike chat::timeText(), the hour is padded: 13:07 gives
    // "01:07" here and "1:07" there.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(period);
}
} // namespace chat::teacher

QString ChatTeacherRules::inboxTime(const QString &createdAt)
{
    return chat::teacher::inboxTime(createdAt, chat::uiLanguage());
}
