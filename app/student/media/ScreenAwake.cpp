/*
 * Switches a screen saver inhibition on and off through a replaceable backend. ScreenAwake asks
 * the current backend for a cookie when it becomes active and hands that cookie back when it
 * becomes inactive. The default backend talks to the session bus and reports an unreachable or
 * refusing service as no cookie, so playback goes on without the inhibition.
 */
#include "student/media/ScreenAwake.h"

#include "core/services/LogService.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

class BusScreenAwake : public ScreenAwakeBackend
{
public:
    std::optional<uint> inhibit(const QString &reason) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return std::nullopt;
        QDBusInterface saver(kService, kPath, kService, bus);
        if (!saver.isValid())
            return std::nullopt;
        const QDBusReply<uint> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("pexa"), reason);
        if (!reply.isValid()) {
            LogService().i(QStringLiteral("screen saver: inhibit refused"));
            return std::nullopt;
        }
        return reply.value();
    }
    void release(uint cookie) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusInterface saver(kService, kPath, kService, bus);
        // Sent without waiting, as nothing here reads a reply.
        if (saver.isValid())
            saver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), cookie);
    }
};

// Returns a reference to the pointer so that setInstance can assign through it; the installed
// backend is not owned and must outlive its use.
ScreenAwakeBackend *&installed()
{
    static ScreenAwakeBackend *backend = nullptr;
    return backend;
}
}

ScreenAwakeBackend &ScreenAwakeBackend::instance()
{
    if (ScreenAwakeBackend *b = installed())
        return *b;
    static BusScreenAwake bus;
    return bus;
}

void ScreenAwakeBackend::setInstance(ScreenAwakeBackend *backend) { installed() = backend; }

void ScreenAwake::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active) {
        // May stay empty while m_active is true; asking again takes a change to inactive and back.
        m_cookie = ScreenAwakeBackend::instance().inhibit(QStringLiteral("playing a video"));
    } else if (m_cookie) {
        // The test above is for presence, so a cookie of 0 is released too; the exchange empties
        // m_cookie, so it is released once.
        ScreenAwakeBackend::instance().release(*std::exchange(m_cookie, std::nullopt));
    }
    Q_EMIT activeChanged();
}
