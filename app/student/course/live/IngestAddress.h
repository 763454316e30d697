#pragma once

#include <QString>

// The server hands out the ingest address; only RTMP(S) to a host is sent to,
// so a "file:" or other address can make the muxer write nothing locally.
namespace ingest {
// The protocols the muxer may open, and nothing else.
inline constexpr const char *kProtocolWhitelist = "rtmp,rtmps,tcp,tls";
bool isAcceptable(const QString &rtmpLink);
// rtmpLink + "/" + streamKey.
QString fullAddress(const QString &rtmpLink, const QString &streamKey);
// What the log may say about an address: its scheme and host, never the path or key.
QString loggable(const QString &address);
}
