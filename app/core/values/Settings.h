#pragma once

#include <QString>

// Built-in settings of the build, and the run-time overrides that point a run
// at the local stand-in or keep its files apart.
namespace Settings {
QString builtInApiRoot();    // the production REST root, ending in "/public/api/"
QString apiRoot();           // PEXA_API_ROOT, else the built-in root
QString rtdbRoot();          // PEXA_RTDB_ROOT, else the built-in realtime database root
QString tileUrl();           // PEXA_TILE_URL, else the built-in map tile address ({s}, {z}, {x}, {y})
QString imageHost();         // PEXA_IMAGE_HOST, else the backend's image host (ends in "/")
QString whatsappHost();      // PEXA_WHATSAPP_HOST, else the built-in WhatsApp API host
QString dynamicLinkDomain(); // PEXA_DYNAMIC_LINK_DOMAIN, else the built-in host of the app's shared links
QString androidPackageId();  // PEXA_ANDROID_PACKAGE_ID, else the built-in Android package id
QString iosAppId();          // PEXA_IOS_APP_ID, else the built-in iOS app id
QString dataDir();           // PEXA_DATA_DIR, else the application data folder
bool memoryKeychain();       // PEXA_KEYCHAIN=memory
QString appVersion();
QString downloadPage(); // the public page that shows where to get the app (share texts end with it)
QString systemName();
}
