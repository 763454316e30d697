#include "DevServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The video host's player page and its sample clips (made by the tests into
// PEXA_SAMPLE_DIR; a page without a clip of its own plays the demo clip made
// at build time), and the live video close request.
namespace devserver {
namespace {
const QString kDemoClip = QStringLiteral("demo.webm");

bool sampleClip(const QString &name)
{
    const QString dir = qEnvironmentVariable("PEXA_SAMPLE_DIR");
    return !dir.isEmpty() && QFile::exists(QDir(dir).filePath(name));
}

// The player page: an HTML5 video, a replay element shown at its end and a progress text.
Reply videoPage(DevServer &, const Request &r)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString id = r.param(QStringLiteral("id"));
    if (!safe.match(id).hasMatch())
        return fail(QStringLiteral("no such video"), 404);
    const QString html =
        QStringLiteral(R"(<!doctype html>
<html><head><meta charset="utf-8"><title>video %1</title>
<style>body{margin:0;background:#000;color:#fff;font:16px sans-serif}video{width:100vw;height:90vh;object-fit:contain}
#replay{display:none;position:absolute;top:40%;left:45%;padding:12px;background:#F88B25}</style></head>
<body><video id="player" src="../clip/%2" autoplay muted playsinline></video>
<div id="replay">Replay</div><div id="progress">00:00 / 00:00</div>
<script>
var v=document.getElementById('player');
function mmss(s){s=Math.floor(s||0);return String(Math.floor(s/60)).padStart(2,'0')+':'+String(s%60).padStart(2,'0');}
v.addEventListener('timeupdate',function(){document.getElementById('progress').textContent=mmss(v.currentTime)+' / '+mmss(v.duration);});
v.addEventListener('ended',function(){document.getElementById('replay').style.display='block';});
</script></body></html>)")
            .arg(id, sampleClip(id + QStringLiteral(".webm")) ? id + QStringLiteral(".webm") : kDemoClip);
    return Reply{200, html.toUtf8(), "text/html; charset=utf-8"};
}

// A clip the test made; bare names only, so the request can name no other file.
Reply clip(DevServer &, const Request &r)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+\\.(webm|mp4)$"));
    const QString name = r.param(QStringLiteral("name"));
    const QString dir = qEnvironmentVariable("PEXA_SAMPLE_DIR");
    if (!safe.match(name).hasMatch())
        return fail(QStringLiteral("no such clip"), 404);
#ifdef DEVSERVER_CLIP
    if (name == kDemoClip && !sampleClip(name)) {
        QFile demo(QStringLiteral(DEVSERVER_CLIP));
        if (demo.open(QIODevice::ReadOnly))
            return Reply{200, demo.readAll(), "video/webm"};
    }
#endif
    if (dir.isEmpty())
        return fail(QStringLiteral("no such clip"), 404);
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no such clip"), 404);
    return Reply{200, f.readAll(), name.endsWith(QLatin1String(".mp4")) ? "video/mp4" : "video/webm"};
}

Reply closeLiveVideo(DevServer &, const Request &) { return ok(QJsonValue::Null, QStringLiteral("closed")); }
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("host/video/{id}"), videoPage},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("host/clip/{name}"), clip},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/courses/elements/close_live_video"),
                             closeLiveVideo}, )
}
