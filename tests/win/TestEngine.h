#pragma once

// The tests' stand-in for the engine: a plain child window as the view, with
// what the host did to it recorded here.
#include "EngineViewController.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testengine {
struct State
{
    // Set by a test before the window opens.
    bool failEngine = false;
    bool failView = false;
    std::optional<std::pair<UINT, LRESULT>> consume; // a message the engine takes, with its result

    // Seen by the engine.
    int created = 0;
    int live = 0;
    int fontReloads = 0;
    int width = 0;
    int height = 0;
    HWND view = nullptr;
    host::win::EngineProject project;
    std::vector<std::string> registrarNames;
    std::vector<UINT> offered;
};

State &state();
// Back to a fresh state (between the cases of one test program).
void reset();
// Pretends to be the registrar's owner: the name it was asked for.
const char *registrarName(host::win::PluginRegistrar *registrar);
}
