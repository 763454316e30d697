#pragma once

#include "EngineProject.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace host::win {
// The engine's handle for one plugin; its contents are the engine adapter's.
struct PluginRegistrar;

// The engine and its view, as the host sees them. The adapter linked into the
// program (the Qt one, or the tests' stand-in) implements it.
class EngineViewController
{
public:
    virtual ~EngineViewController() = default; // shuts the view and the engine down

    virtual bool HasEngine() const = 0;
    // The view's native child window; none when the view could not be made.
    virtual HWND ViewWindow() const = 0;
    // A message of the top-level window, offered to the engine and its plugins
    // first: the result to return when one of them consumed it.
    virtual std::optional<LRESULT> OfferTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
    virtual void ReloadSystemFonts() = 0;
    virtual PluginRegistrar *RegistrarForPlugin(const char *name) = 0;
};

// Starts the engine from `project` with a view of width × height pixels; none
// when the engine cannot be made.
std::unique_ptr<EngineViewController> CreateEngineViewController(const EngineProject &project, int width, int height);

// Makes the engine's standard output and error follow a console made for the process.
void ResyncEngineOutputStreams();
}
