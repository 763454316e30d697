/*
 * Checks, joins and shortens ingest addresses, and picks the live source from the environment.
 * isAcceptable() is meant for the link before the key is appended by fullAddress().
 */
#include "student/course/live/IngestAddress.h"

#include "student/course/live/LiveConfig.h"

#include <QUrl>

namespace ingest {
bool isAcceptable(const QString &rtmpLink)
{
    const QUrl url(rtmpLink, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("rtmp") || scheme == QLatin1String("rtmps");
}

QString fullAddress(const QString &rtmpLink, const QString &streamKey)
{
    return rtmpLink + QLatin1Char('/') + streamKey;
}

QString loggable(const QString &address)
{
    const QUrl url(address);
    if (url.host().isEmpty())
        return QStringLiteral("(no host)");
    // Rebuilt from two parts, so user info, port, path and query stay out of the log.
    return url.scheme() + QLatin1String("://") + url.host();
}
}

LiveSource liveSourceSetting()
{
    // Only the exact value selects the test pattern; unset or anything else means the camera.
    return qEnvironmentVariable("PEXA_LIVE_SOURCE") == QLatin1String("test") ? LiveSource::TestPattern
                                                                             : LiveSource::Camera;
}
