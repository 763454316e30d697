#include "DevServerProcess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

DevServerProcess::DevServerProcess() = default;
DevServerProcess::~DevServerProcess() { stop(); }

bool DevServerProcess::start(int timeoutMs)
{
    const QString program = qEnvironmentVariable("PEXA_DEVSERVER");
    if (program.isEmpty())
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free one, so the real number has to be read from the
    // server's output.
    m_process->start(program, {QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_process->waitForStarted(timeoutMs))
        return false;
    static const QRegularExpression re(QStringLiteral("listening on port (\\d+)"));
    QByteArray out;
    // A fresh timeoutMs, apart from the wait for the start above, so a call may take nearly twice
    // that long.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!m_process->waitForReadyRead(int(deadline.remainingTime())))
            break;
        out += m_process->readAllStandardOutput();
        const auto m = re.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_port = m.captured(1).toInt();
            return true;
        }
    }
    return false;
}

void DevServerProcess::stop()
{
    // Makes a second call harmless, as when the destructor follows an explicit stop().
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

QString DevServerProcess::restRoot() const { return QStringLiteral("http://127.0.0.1:%1/public/api/").arg(m_port); }

QByteArray DevServerProcess::control(const QByteArray &method, const QString &what, const QByteArray &body)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/__control/%2").arg(m_port).arg(what)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = nam.sendCustomRequest(req, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 5 s when no reply comes; the result is then whatever had arrived,
    // usually nothing.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray data = reply->readAll();
    reply->deleteLater();
    return data;
}

bool DevServerProcess::script(const QJsonObject &script)
{
    // True means that some reply body came back; what it says is not looked at.
    return !control("POST", QStringLiteral("script"), QJsonDocument(script).toJson()).isEmpty();
}

QJsonArray DevServerProcess::requests()
{
    return QJsonDocument::fromJson(control("GET", QStringLiteral("requests"))).array();
}

bool DevServerProcess::reset() { return !control("POST", QStringLiteral("reset")).isEmpty(); }

QString DevServerProcess::rtdbRoot() const { return QStringLiteral("http://127.0.0.1:%1/rtdb/").arg(m_port); }

QJsonValue DevServerProcess::rtdbValue(const QString &path)
{
    const QByteArray reply = control("GET", QStringLiteral("rtdb?path=") + path);
    // A missing level turns into an empty object, so a failed request ends as an undefined value.
    return QJsonDocument::fromJson(reply).object().value("data").toObject().value("value");
}

QJsonArray DevServerProcess::rtdbRequests()
{
    const QByteArray reply = control("GET", QStringLiteral("rtdb"));
    return QJsonDocument::fromJson(reply).object().value("data").toObject().value("requests").toArray();
}

QJsonObject DevServerProcess::rtdbFinished(qint64 lectureId)
{
    const QByteArray reply = control("GET", QStringLiteral("rtdb?finished=%1").arg(lectureId));
    return QJsonDocument::fromJson(reply).object().value("data").toObject().value("finished").toObject();
}

bool DevServerProcess::rtdb(const QJsonObject &body)
{
    return !control("POST", QStringLiteral("rtdb"), QJsonDocument(body).toJson()).isEmpty();
}
