/*
 * Serves story media and builds the story groups that other endpoints put into their payloads.
 * storyGroups turns the short references in the data into full addresses under this server's own
 * root, and storyFile and elsewhere are two of the targets those addresses lead to. The addresses
 * are built from the host of the request, so they follow whatever name and port the client used.
 * No state is changed, not even when a live story is reported as stopped.
 */
#include "Pictures.h"
#include "Stories.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The teachers' stories: the groups of the home payload, their files, the
// video host's page for live groups, a page that leaves for another origin,
// and the report that a live preview ended.
namespace devserver {
namespace {
QString root(const Request &r) { return QStringLiteral("http://") + r.host + QStringLiteral("/public/api/"); }

Reply storyFile(DevServer &, const Request &r)
{
    // The pattern admits one plain name with a png or gif ending, so no slash or parent step
    // reaches filePath below. It also leaves just two possible content types.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+\\.(png|gif)$"));
    const QString name = r.param(QStringLiteral("name"));
    if (!safe.match(name).hasMatch())
        return fail(QStringLiteral("no such file"), 404);
    QFile f(QDir(QStringLiteral(DEVSERVER_DATA_DIR "/stories")).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no such file"), 404);
    return Reply{200, f.readAll(), name.endsWith(QLatin1String(".gif")) ? "image/gif" : "image/png"};
}

// The same player page, but on this machine's other name: another origin than the one loaded.
Reply elsewhere(DevServer &, const Request &r)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString id = r.param(QStringLiteral("id"));
    if (!safe.match(id).hasMatch())
        return fail(QStringLiteral("no such video"), 404);
    QString host = r.host;
    host.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    const QString to = QStringLiteral("http://") + host + QStringLiteral("/public/api/host/video/") + id;
    const QString html =
        QStringLiteral("<!doctype html><html><body><script>location.replace(%1);</script></body></html>")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{to}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    return Reply{200, html.toUtf8(), "text/html; charset=utf-8"};
}

Reply liveStoryStopped(DevServer &, const Request &r)
{
    // A missing or non-numeric story_id converts to 0 and is refused together with negative ones.
    // Any positive id is accepted without looking it up.
    if (r.query.queryItemValue(QStringLiteral("story_id")).toLongLong() <= 0)
        return fail(pick(r, QJsonObject{{"en", "Story not found"}, {"ar", "القصة غير موجودة"}}));
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Stopped"}, {"ar", "تم الإيقاف"}}));
}
} // namespace

QJsonArray storyGroups(DevServer &s, const Request &r)
{
    QJsonArray out;
    for (const QJsonValue &gv :
         s.data(QStringLiteral("stories.json")).toObject().value(QStringLiteral("groups")).toArray()) {
        QJsonObject g = gv.toObject();
        g.insert(QStringLiteral("name"), pick(r, g.value(QStringLiteral("name"))));
        // A thumb of two parts such as "a/12" becomes pictureUrl(r, "a", 12); a value of any other
        // shape is left as it was.
        const QStringList thumb = g.value(QStringLiteral("thumb")).toString().split(QLatin1Char('/'));
        if (thumb.size() == 2)
            g.insert(QStringLiteral("thumb"), pictureUrl(r, thumb[0], thumb[1].toLongLong()));
        QJsonArray files;
        for (const QJsonValue &fv : g.value(QStringLiteral("stories_files")).toArray()) {
            QJsonObject f = fv.toObject();
            f.insert(QStringLiteral("name"), pick(r, f.value(QStringLiteral("name"))));
            // The next four steps each take a source key out of the record, so it never reaches
            // the client, and turn it into the url. If a record held several of them, the last one
            // tested would win.
            if (const QJsonValue file = f.take(QStringLiteral("file")); file.isString())
                f.insert(QStringLiteral("url"), root(r) + QStringLiteral("stories/files/") + file.toString());
            if (const QJsonValue clip = f.take(QStringLiteral("clip")); clip.isString())
                f.insert(QStringLiteral("url"), root(r) + QStringLiteral("host/clip/") + clip.toString());
            if (const QJsonValue page = f.take(QStringLiteral("page")); page.isString())
                f.insert(QStringLiteral("url"), root(r) + QStringLiteral("host/video/") + page.toString());
            if (const QJsonValue away = f.take(QStringLiteral("elsewhere")); away.isString())
                f.insert(QStringLiteral("url"), root(r) + QStringLiteral("host/elsewhere/") + away.toString());
            // The thumb repeats the url, so this must come after the four steps above. Without a
            // url the value is undefined, and inserting that removes the thumb key.
            f.insert(QStringLiteral("thumb"), f.value(QStringLiteral("url")));
            files.append(f);
        }
        g.insert(QStringLiteral("stories_files"), files);
        out.append(g);
    }
    return out;
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("stories/files/{name}"), storyFile},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("host/elsewhere/{id}"), elsewhere},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("live_story_stopped"), liveStoryStopped}, )
}
