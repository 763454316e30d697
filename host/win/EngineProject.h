#pragma once

#include <string>
#include <vector>

namespace host::win {
// What the engine is started from.
struct EngineProject
{
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring libraryPath;
    std::string entrypoint; // empty: the application's default entry point
    std::vector<std::string> entrypointArguments;
};

// The project of a data folder, its paths relative like the folder.
EngineProject EngineProjectFor(const std::wstring &dataFolder);
}
