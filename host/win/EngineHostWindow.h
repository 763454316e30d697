/*
 * Joins the life cycle of a Win32 window with an engine controller that the window owns.
 */
#pragma once

#include "EngineProject.h"
#include "EngineViewController.h"
#include "Win32Window.h"

#include <memory>

namespace host::win {
// The top-level window that runs the engine and embeds its view.
class EngineHostWindow : public Win32Window
{
public:
    explicit EngineHostWindow(const EngineProject &project);
    ~EngineHostWindow() override;

    // Null until OnCreate() has made a controller, and again after teardown; the window keeps
    // ownership.
    EngineViewController *ViewController() const { return viewController.get(); }

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnCreate() override;
    void OnTeardown() override;

private:
    // An own copy, so the caller's project need not outlive the window.
    EngineProject project;
    std::unique_ptr<EngineViewController> viewController;
};
}
