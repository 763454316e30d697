#include "DevServer.h"
#include "Pictures.h"

#include <QDate>

// Scanned active classes for the class-joining page: GET
// "active_classes/scanned/{id}" gives the record a code stands for (the app
// has no scanner; tests and the demo read the record here and hand it to the
// page). 440 is not bought yet, 441 is bought, 442 belongs to a blocked
// account, 443 has no sessions and no price. Joining is "active_classes/join"
// (WalletEndpoints).
namespace devserver {
namespace {
QJsonObject session(qint64 id, const QString &date, const char *from, const char *to, const char *room)
{
    QJsonObject s{{"id", id},
                  {"from", QLatin1String(from)},
                  {"to", QLatin1String(to)},
                  {"room_id", id % 3 + 1},
                  {"active", 1},
                  {"room", QJsonObject{{"id", id % 3 + 1}, {"name", QLatin1String(room)}}}};
    if (!date.isEmpty())
        s.insert("date", date);
    return s;
}

Reply scanned(DevServer &, const Request &r)
{
    const qint64 id = r.param(QStringLiteral("id")).toLongLong();
    if (id < 440 || id > 443)
        return fail(pick(r, QJsonObject{{"en", "This code is not a class"}, {"ar", "هذا الرمز ليس صفاً"}}));
    const QDate today = QDate::currentDate();
    QJsonArray sessions;
    if (id != 443) {
        sessions.append(session(id * 10 + 1, today.addDays(2).toString(Qt::ISODate), "16:30:00", "18:00:00", "A1"));
        sessions.append(session(id * 10 + 2, today.addDays(9).toString(Qt::ISODate), "09:00", "10:30", "B2"));
        sessions.append(session(id * 10 + 3, QString(), "14:00", "15:15", "A1")); // no date: shown as today
    }
    QJsonObject record{{"id", id},
                       {"name", "Revision class"},
                       {"course_name", QJsonObject{{"en", "Physics 101"}, {"ar", "فيزياء ١٠١"}}},
                       {"teacher_name", "Ahmad Saleh"},
                       {"teacher_image", pictureUrl(r, QStringLiteral("teacher"), 7)},
                       {"second_category_name", "Kuwait University"},
                       {"is_purchased", id == 441 ? 1 : 0},
                       {"is_blocked", id == 442 ? 1 : 0},
                       {"current_room", "A1"},
                       {"sessions", sessions}};
    if (id != 443)
        record.insert("price", "12.500");
    return ok(record);
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("active_classes/scanned/{id}"), scanned}, )
} // namespace devserver
