/*
 * Passes each message to an installed sink or, in development builds, to Qt's own logging.
 */
#include "core/services/LogService.h"

#include <QDebug>

namespace {
LogService::Sink &sink()
{
    // Built on first use, so it exists even for a message logged during static start-up.
    static LogService::Sink s;
    return s;
}
}

LogService::LogService() = default;

void LogService::i(const QString &message) const { write(Level::Info, message); }
void LogService::wtf(const QString &message) const { write(Level::Fatal, message); }

bool LogService::enabled()
{
#ifdef PEXA_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

void LogService::setSink(Sink s) { sink() = std::move(s); }

void LogService::write(Level level, const QString &message)
{
    // Asked before enabled(), so a sink also hears messages in other builds.
    if (sink()) {
        sink()(level, message);
        return;
    }
    if (!enabled())
        return;
    if (level == Level::Fatal)
        qCritical().noquote() << "[wtf]" << message;
    else
        qInfo().noquote() << "[i]" << message;
}
