#include "core/platform/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "pexa.instance")

namespace {
QString canonicalFolder(const QString &folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(folder).absoluteFilePath() : c;
}
}

InstanceLock::InstanceLock(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(QDir(m_folder).filePath(QStringLiteral("instance.lock")))
{
    // Stale only when the program that wrote it is gone, never by age: a program runs for days.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server.nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            Q_EMIT showRequested();
        }
    });
}

InstanceLock::~InstanceLock() { release(); }

QString InstanceLock::lockFilePath() const { return QDir(m_folder).filePath(QStringLiteral("instance.lock")); }

QString InstanceLock::serverName(const QString &folder)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("pexa-") + QString::fromLatin1(hash.toHex().left(24));
}

InstanceLock::Result InstanceLock::acquire()
{
    // The store makes the folder too; whoever is first makes it the owner's only.
    if (!QFileInfo::exists(m_folder) && QDir().mkpath(m_folder))
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance) << "no instance lock in the data folder; another program may run on it";
            return Result::Unavailable;
        }
        m_otherAsked = askRunningToShow();
        return Result::HeldByOther;
    }
    const QString name = serverName(m_folder);
    QLocalServer::removeServer(name); // left by a program that ended without closing it
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(name))
        qCWarning(lcInstance).noquote() << "a second start cannot reach this one:" << m_server.errorString();
    return Result::Acquired;
}

void InstanceLock::release()
{
    m_server.close();
    m_lock.unlock();
}

bool InstanceLock::askRunningToShow()
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write("show\n");
    // The running program may read the line and hang up before the wait starts: what
    // the socket no longer holds was sent.
    const bool sent = socket.waitForBytesWritten(2000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}
