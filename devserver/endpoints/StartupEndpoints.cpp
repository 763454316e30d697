/*
 * Answers the requests a client makes before anyone signs in, mostly by passing on JSON data
 * files. Two handlers also look at the run's state: the version record takes an override from it,
 * and the device numbers keep their counter there. That counter is the only thing written here.
 */
#include "DevServer.h"
#include "Pictures.h"

// Start-up: the live check, the version record, device numbers, the phone
// numbers remembered for a device and the category tree.
namespace devserver {
namespace {
Reply isLive(DevServer &s, const Request &r)
{
    return ok(QJsonObject{{QStringLiteral("is_live"), true}, {QStringLiteral("live_link"), s.restRoot(r)}});
}

Reply version(DevServer &s, const Request &)
{
    QJsonObject record = s.data(QStringLiteral("version.json")).toObject();
    // A "required" value in the state wins over the one in the data file, and the record is
    // otherwise passed on as it stands.
    if (s.state().contains(QStringLiteral("required")))
        record.insert(QStringLiteral("required"), s.state().value(QStringLiteral("required")));
    return ok(record);
}

Reply generateDeviceNumber(DevServer &s, const Request &)
{
    // A missing counter reads as 0, so the first number is DEV-000001 and the twelfth DEV-000012.
    // Past 999999 the number simply grows wider than six digits.
    const int n = s.state().value(QStringLiteral("deviceCounter")).toInt() + 1;
    s.state().insert(QStringLiteral("deviceCounter"), n);
    return ok(QStringLiteral("DEV-%1").arg(n, 6, 10, QLatin1Char('0')));
}

Reply phoneNumbers(DevServer &s, const Request &r)
{
    const QString device = r.query.queryItemValue(QStringLiteral("device_number"));
    const QJsonObject all = s.data(QStringLiteral("phone_numbers.json")).toObject();
    QJsonValue entry = all.value(device);
    // An unknown or absent device is no error: it gets an empty list and the text "0" as
    // saved_password, in the shape of a known entry.
    if (!entry.isObject())
        entry = QJsonObject{{QStringLiteral("phone_numbers"), QJsonArray()},
                            {QStringLiteral("saved_password"), QStringLiteral("0")}};
    return ok(entry);
}

// Level pictures point back at this stand-in.
Reply sections(DevServer &s, const Request &r)
{
    return ok(treeWithPictures(r, s.data(QStringLiteral("sections.json"))));
}
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("version/is_live"), isLive},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("version"), version},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("generate_device_number"), generateDeviceNumber},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("phone_numbers"), phoneNumbers},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("sections"), sections}, )
}
