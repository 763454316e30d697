#pragma once

#include "HostLayout.h"
#include "core/entry/PexaEntry.h"

#include <QString>
#include <QStringList>

namespace host {
// The command line without the program path; an argument that is not valid
// UTF-8 becomes an empty text, the others keep their order.
QStringList commandLineArguments(int argc, const char *const *argv);

// The engine project of a data folder: its assets, ICU data and application library.
PexaEngineProject engineProject(const QString &dataFolder, const QStringList &arguments);

// Window placement of the hidden top-level window: origin and size in logical units.
struct WindowPlacement
{
    QString title = QString::fromLatin1(layout::windowTitle);
    int x = layout::windowX;
    int y = layout::windowY;
    int width = layout::windowWidth;
    int height = layout::windowHeight;
};

inline const char *failureMessage() { return layout::failureMessage; }

// Chromium refuses to start as root with its sandbox on, and takes the whole
// program with it: for root (and only then) the sandbox is switched off, unless
// the environment already says so. True when this call switched it off.
bool switchOffWebSandboxForRoot(bool root);
bool runsAsRoot();
}
