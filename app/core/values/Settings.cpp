/*
 * Supplies addresses, ids and paths from environment variables, falling back to values fixed at
 * build time or, for the data folder, to Qt's standard location. Variables are read on each call,
 * so nothing is cached here. The version, download page and system name come from the build alone.
 */
#include "core/values/Settings.h"

#include <QStandardPaths>

#ifndef PEXA_PRODUCTION_API_ROOT
// The build may define this and the macros below first. Each must be a quoted string literal, as
// QStringLiteral and the const char * parameter need one.
#define PEXA_PRODUCTION_API_ROOT "https://pexa-api.example.com/public/api/"
#endif
#ifndef PEXA_DYNAMIC_LINK_DOMAIN
#define PEXA_DYNAMIC_LINK_DOMAIN "pexa.links.example.com"
#endif
#ifndef PEXA_ANDROID_PACKAGE_ID
#define PEXA_ANDROID_PACKAGE_ID "com.example.pexa"
#endif
#ifndef PEXA_IOS_APP_ID
#define PEXA_IOS_APP_ID "com.example.pexa.ios"
#endif
#ifndef PEXA_PRODUCTION_RTDB_ROOT
#define PEXA_PRODUCTION_RTDB_ROOT "https://pexa-rtdb.example.com/"
#endif
#ifndef PEXA_PRODUCTION_TILE_URL
#define PEXA_PRODUCTION_TILE_URL "https://{s}.tile.example.org/{z}/{x}/{y}.png"
#endif
#ifndef PEXA_PRODUCTION_IMAGE_HOST
#define PEXA_PRODUCTION_IMAGE_HOST "https://pexa-api.example.com/public/images/"
#endif
#ifndef PEXA_WHATSAPP_HOST
#define PEXA_WHATSAPP_HOST "api.whatsapp.com"
#endif
#ifndef PEXA_APP_VERSION
#define PEXA_APP_VERSION "28.1.8"
#endif
#ifndef PEXA_DOWNLOAD_PAGE
#define PEXA_DOWNLOAD_PAGE "https://pexa.example.com/download"
#endif
#ifndef PEXA_SYSTEM_NAME
#define PEXA_SYSTEM_NAME "windows"
#endif

namespace {
QString env(const char *name) { return qEnvironmentVariable(name); }
QString envOr(const char *name, const char *builtIn)
{
    const QString v = env(name);
    // A variable set to nothing counts as unset, so the environment cannot blank a setting.
    return v.isEmpty() ? QString::fromUtf8(builtIn) : v;
}
}

namespace Settings {
QString builtInApiRoot() { return QStringLiteral(PEXA_PRODUCTION_API_ROOT); }

QString apiRoot()
{
    QString v = env("PEXA_API_ROOT");
    if (v.isEmpty())
        return builtInApiRoot();
    if (!v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('/');
    return v;
}

QString dynamicLinkDomain() { return envOr("PEXA_DYNAMIC_LINK_DOMAIN", PEXA_DYNAMIC_LINK_DOMAIN); }

QString androidPackageId() { return envOr("PEXA_ANDROID_PACKAGE_ID", PEXA_ANDROID_PACKAGE_ID); }

QString iosAppId() { return envOr("PEXA_IOS_APP_ID", PEXA_IOS_APP_ID); }

QString whatsappHost() { return envOr("PEXA_WHATSAPP_HOST", PEXA_WHATSAPP_HOST); }

// Unlike apiRoot(), this returns an override exactly as given, with no slash added.
QString rtdbRoot() { return envOr("PEXA_RTDB_ROOT", PEXA_PRODUCTION_RTDB_ROOT); }

QString tileUrl() { return envOr("PEXA_TILE_URL", PEXA_PRODUCTION_TILE_URL); }

QString imageHost()
{
    QString v = env("PEXA_IMAGE_HOST");
    if (v.isEmpty())
        return QStringLiteral(PEXA_PRODUCTION_IMAGE_HOST);
    if (!v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('/');
    return v;
}

QString dataDir()
{
    const QString v = env("PEXA_DATA_DIR");
    // Qt derives this location from the application and organisation names, so they must be set
    // before the first call. The folder is not created here.
    return v.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : v;
}

// Exact and case-sensitive: "Memory" or an unset variable gives false.
bool memoryKeychain() { return env("PEXA_KEYCHAIN") == QLatin1String("memory"); }
QString appVersion() { return QStringLiteral(PEXA_APP_VERSION); }
QString downloadPage() { return QStringLiteral(PEXA_DOWNLOAD_PAGE); }
QString systemName() { return QStringLiteral(PEXA_SYSTEM_NAME); }
}
