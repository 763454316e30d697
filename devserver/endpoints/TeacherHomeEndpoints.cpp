#include "DevServer.h"
#include "Stories.h"
#include "TeacherTree.h"

// The demo teacher's (201) home: three unread notifications, the story groups of
// every kind, the figures of 2023, 2024 and 2025 (zeros, repeats, one large
// month; zeros for other years) and the first five classes and courses of the
// run's course tree. Another teacher has an empty home; a visitor and a student
// are refused as the course tree refuses them.
namespace devserver {
namespace {
QJsonArray firstOf(const QJsonArray &all, qsizetype count)
{
    QJsonArray out;
    for (qsizetype i = 0; i < all.size() && i < count; ++i)
        out.append(all.at(i));
    return out;
}

QJsonArray figures(const QJsonObject &home, const QString &year)
{
    const QJsonValue held = home.value(QStringLiteral("charts")).toObject().value(year);
    if (held.isArray())
        return held.toArray();
    QJsonArray zeros;
    for (int month = 0; month < 12; ++month)
        zeros.append(0);
    return zeros;
}

Reply teacherHome(DevServer &s, const Request &r)
{
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QJsonObject home = s.data(QStringLiteral("teacher_home.json")).toObject();
    const QString year = r.query.queryItemValue(QStringLiteral("year"));
    if (!teachertree::isOwner(s, r))
        return ok(QJsonObject{{"notification_count", 0},
                              {"active_semesters", 0},
                              {"stories", QJsonArray()},
                              {"chart", figures({}, year)},
                              {"courses", QJsonArray()},
                              {"active_classes", QJsonArray()}});
    const qsizetype latest = home.value(QStringLiteral("latest")).toInt(5);
    return ok(QJsonObject{{"notification_count", home.value(QStringLiteral("notification_count"))},
                          {"active_semesters", home.value(QStringLiteral("active_semesters"))},
                          {"stories", storyGroups(s, r)},
                          {"chart", figures(home, year)},
                          {"courses", firstOf(teachertree::courses(s), latest)},
                          {"active_classes", firstOf(teachertree::activeClasses(s, r), latest)}});
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/home"), teacherHome}, )
}
