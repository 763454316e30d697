/*
 * Runs nginx as a child process that takes RTMP on a loopback port and writes what it receives
 * into the object's temporary folder. start() picks the port, writes the configuration, launches
 * nginx and polls until a connection succeeds. The accessors build their results from that port
 * and folder alone. stop() ends the process but leaves the folder, so recordings and the log stay
 * readable until the object is destroyed.
 */
#include "RtmpIngest.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
const char *kModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

QString nginx() { return QStandardPaths::findExecutable(QStringLiteral("nginx"), {"/usr/sbin", "/usr/bin"}); }
}

RtmpIngest::~RtmpIngest() { stop(); }

bool RtmpIngest::available() { return !nginx().isEmpty() && QFile::exists(QLatin1String(kModule)); }

bool RtmpIngest::start(int timeoutMs)
{
    if (!available() || !m_dir.isValid())
        return false;
    {
        // Port 0 lets the system choose a free one. The block closes the probe before nginx has to
        // bind the same port.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        m_port = probe.serverPort();
    }
    const QString dir = m_dir.path();
    QDir().mkpath(dir + "/rec");
    // With no daemon and no master process, nginx stays the one process QProcess started, so
    // stop() reaches it directly.
    const QString config = QStringLiteral("load_module %1;\n"
                                          "daemon off;\nmaster_process off;\n"
                                          "error_log %2/error.log info;\npid %2/nginx.pid;\n"
                                          "events { worker_connections 64; }\n"
                                          "rtmp { server { listen 127.0.0.1:%3; application live {\n"
                                          "  live on; record all; record_path %2/rec; record_unique off;\n"
                                          "} } }\n")
                               .arg(QLatin1String(kModule), dir)
                               .arg(m_port);
    QFile file(dir + "/nginx.conf");
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
        return false;
    file.close();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(nginx(), {"-p", dir, "-e", dir + "/error.log", "-c", dir + "/nginx.conf"});
    if (!m_process->waitForStarted(timeoutMs))
        return false;
    // Only the sleeps are counted: the default 10000 gives at most 200 tries, each with up to 200
    // ms of connecting on top.
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(200))
            return true;
        // An nginx that has already exited, say over its configuration, ends the wait early.
        if (m_process->state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return false;
}

void RtmpIngest::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    m_process.reset();
}

QString RtmpIngest::link() const { return QStringLiteral("rtmp://127.0.0.1:%1/live").arg(m_port); }

QString RtmpIngest::recording(const QString &streamKey) const { return m_dir.path() + "/rec/" + streamKey + ".flv"; }

QString RtmpIngest::log() const
{
    QFile f(m_dir.path() + "/error.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
