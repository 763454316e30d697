#pragma once

// The contract between the host program and the application library. The host
// includes this header only; it never links the library.

#include <QString>
#include <QStringList>

class QQuickView;

// What the engine is started from, for one data folder.
struct PexaEngineProject
{
    QString assetsPath;    // "data/assets"
    QString icuDataPath;   // "data/icudtl.dat" (Qt takes ICU from the system; kept for the layout)
    QString libraryPath;   // "data/app.so"
    QString entrypoint;    // empty: the library's default entry point
    QStringList arguments; // the command line without the program path
};

// The entry point: called once with the hidden top-level view (engine and
// window) that the host made. Returns false when the application cannot start.
using PexaAppMain = bool (*)(QQuickView *view, const PexaEngineProject *project);
#define PEXA_APP_MAIN_SYMBOL "pexa_app_main"
