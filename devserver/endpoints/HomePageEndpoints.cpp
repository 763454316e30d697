/*
 * Draws small PNGs on request at pictures/{kind}/{file} and rewrites JSON so that its picture
 * fields point at them. treeWithPictures walks a tree of levels and homeWithPictures fills the
 * lists of a home record; both take their links from pictureUrl, whose path must stay the one the
 * picture endpoint answers. On the home record demoPictures runs last and turns leftover demo
 * paths into the same links. Pictures are not stored, since kind and id determine them.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "Tiles.h"

#include <QRegularExpression>

// The contact data and the generated pictures of levels, courses, teachers and users.
namespace devserver {
namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A diagonal two-colour wash per id with a lighter disc, so cards tell apart.
QByteArray picture(const QString &kind, qint64 id)
{
    // The product is computed in 64 bits and cut to its low 32, which spreads neighbouring ids
    // over distant colours; the nine digits pictures() admits keep it below the signed limit.
    const quint32 seed = quint32(id * 2654435761u) ^ quint32(qHash(kind));
    const int r0 = 60 + int(seed % 140), g0 = 60 + int((seed >> 8) % 140), b0 = 90 + int((seed >> 16) % 140);
    const int cx = kWidth / 2, cy = kHeight / 2, radius = kHeight / 4;
    QByteArray pixels;
    pixels.reserve(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // t grows from 0 at the top left to 59 at the bottom right (518 * 60 / 520). A start
            // of 199 could thus reach 258, which without qMin would wrap to 2 in the byte.
            const int t = (x + y) * 60 / (kWidth + kHeight);
            int r = qMin(255, r0 + t), g = qMin(255, g0 + t), b = qMin(255, b0 + t);
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy < radius * radius)
                r = (r + 255) / 2, g = (g + 255) / 2, b = (b + 255) / 2;
            pixels.append(char(r)).append(char(g)).append(char(b));
        }
    }
    return rgbPng(kWidth, kHeight, pixels);
}

// Draws only the four kinds listed, from a name of one to nine digits; "12.jpg" or the kind
// "package" gets a 404. Links for other kinds therefore have to borrow one of these four.
Reply pictures(DevServer &, const Request &r)
{
    static const QRegularExpression file(QStringLiteral("^(\\d{1,9})\\.png$"));
    const QString kind = r.param(QStringLiteral("kind"));
    const auto m = file.match(r.param(QStringLiteral("file")));
    if (!m.hasMatch()
        || (kind != QLatin1String("level") && kind != QLatin1String("course") && kind != QLatin1String("teacher")
            && kind != QLatin1String("user")))
        return Reply{404, "{}"};
    return Reply{200, picture(kind, m.captured(1).toLongLong()), "image/png"};
}

Reply contactUs(DevServer &, const Request &r)
{
    // Any locale but "en" gets the Arabic office name.
    const bool en = r.locale() == QLatin1String("en");
    return ok(QJsonObject{
        {"email", "support@pexa.example.com"},
        {"website", "https://pexa.example.com"},
        {"facebook", "https://facebook.example.com/pexa"},
        {"youtube", "https://video.example.com/@pexa"},
        {"snapchat", "https://snap.example.com/pexa"},
        {"xplatform", "https://x.example.com/pexa"},
        {"instagram", "https://photos.example.com/pexa"},
        {"telegram", "https://chat.example.com/pexa"},
        {"tiktok", "https://clips.example.com/@pexa"},
        {"whatsapp", " (965) 5555 1234 "},
        {"phone1", "+965 2222 3333"},
        {"phone2", "+965 2222 4444"},
        {"phone3", ""},
        {"locations", QJsonArray{QJsonObject{{"id", 1},
                                             {"name", en ? "Main office, Kuwait City" : "المكتب الرئيسي، مدينة الكويت"},
                                             {"lat", "29.3759"},
                                             {"long", "47.9774"}}}}});
}

// Takes a list or a single level and returns a changed copy. Media entries get links made from the
// level's id, not from their own.
QJsonValue withPictures(const Request &r, QJsonValue level)
{
    if (level.isArray()) {
        QJsonArray out;
        for (const auto &v : level.toArray())
            out.append(withPictures(r, v));
        return out;
    }
    QJsonObject o = level.toObject();
    const qint64 id = o.value(QStringLiteral("id")).toInteger();
    QJsonArray media = o.value(QStringLiteral("media")).toArray();
    // Every level shows a picture, but for one left without, for the plain tile.
    if (media.isEmpty() && id % 10 != 9)
        media.append(QJsonObject{{"id", id}, {"name", QString::number(id)}});
    for (int i = 0; i < media.size(); ++i) {
        QJsonObject m = media[i].toObject();
        m.insert(QStringLiteral("url"), pictureUrl(r, QStringLiteral("level"), id));
        m.insert(QStringLiteral("thumb"), pictureUrl(r, QStringLiteral("level"), id));
        media[i] = m;
    }
    o.insert(QStringLiteral("media"), media);
    o.insert(QStringLiteral("has_media"), !media.isEmpty());
    // A missing key must be skipped: its value would come back as an object with a picture and
    // give a leaf level a child.
    for (const char *key : {"second_categories", "third_categories"})
        if (o.contains(QLatin1String(key)))
            o.insert(QLatin1String(key), withPictures(r, o.value(QLatin1String(key))));
    return o;
}
} // namespace

QString pictureUrl(const Request &r, const QString &kind, qint64 id)
{
    return QStringLiteral("http://") + r.host + QStringLiteral("/public/api/pictures/") + kind + QLatin1Char('/')
           + QString::number(id) + QStringLiteral(".png");
}

QJsonValue treeWithPictures(const Request &r, const QJsonValue &tree) { return withPictures(r, tree); }

QJsonObject homeWithPictures(const Request &r, QJsonObject home)
{
    // toArray and toObject hand out copies, so each record goes back into the array and the array
    // into home. A list that home lacks is added empty.
    auto each = [&](const char *list, auto change) {
        QJsonArray items = home.value(QLatin1String(list)).toArray();
        for (int i = 0; i < items.size(); ++i) {
            QJsonObject o = items[i].toObject();
            change(o, o.value(QStringLiteral("id")).toInteger());
            items[i] = o;
        }
        home.insert(QLatin1String(list), items);
    };
    each("courses", [&](QJsonObject &o, qint64 id) {
        o.insert(QStringLiteral("media"),
                 QJsonArray{QJsonObject{{"id", id}, {"url", pictureUrl(r, QStringLiteral("course"), id)}}});
    });
    each("teachers", [&](QJsonObject &o, qint64 id) {
        o.insert(QStringLiteral("image"), pictureUrl(r, QStringLiteral("teacher"), id));
    });
    each("packages", [&](QJsonObject &o, qint64 id) {
        o.insert(QStringLiteral("image"), pictureUrl(r, QStringLiteral("course"), id));
    });
    return demoPictures(r, home).toObject();
}

// The data files name their pictures "/demo/images/{kind}-{id}.png"; a client
// would resolve that against its own files and show the broken mark.
QJsonValue demoPictures(const Request &r, const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(demoPictures(r, v));
        return out;
    }
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            *it = demoPictures(r, *it);
        return o;
    }
    // The thumb suffix is matched but dropped: "/demo/images/package-12-thumb.png" and its
    // full-size name both lead to course/12.png.
    static const QRegularExpression demo(QStringLiteral("^/demo/images/([a-z]+)-(\\d{1,9})(?:-thumb)?\\.png$"));
    const auto m = demo.match(value.toString());
    if (!value.isString() || !m.hasMatch())
        return value;
    // Packages and stories share the course washes, categories the level ones.
    const QString kind = m.captured(1);
    const QString served = kind == QLatin1String("category") ? QStringLiteral("level")
                           : kind == QLatin1String("teacher") || kind == QLatin1String("user")
                               ? kind
                               : QStringLiteral("course");
    return pictureUrl(r, served, m.captured(2).toLongLong());
}

// The names in braces are those pictures() reads with r.param, so they have to change together.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("contact_us"), contactUs},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("pictures/{kind}/{file}"), pictures}, )
}
