/*
 * Builds the engine's file paths by joining a data folder with the fixed names of the shared
 * layout.
 */
#include "EngineProject.h"

#include "HostLayout.h"

#include <cstring>

namespace host::win {
namespace {
// Widens char by char, which is right only for ASCII names.
std::wstring widen(const char *ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }
}

EngineProject EngineProjectFor(const std::wstring &dataFolder)
{
    const std::wstring base = dataFolder + L'\\';
    EngineProject project;
    project.assetsPath = base + widen(layout::assetsFolder);
    project.icuDataPath = base + widen(layout::icuDataFile);
    project.libraryPath = base + widen(layout::applicationLibrary);
    return project;
}
}
