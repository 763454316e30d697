/*
 * Ties the engine's lifetime to the top-level window. Creation makes the controller at the size of
 * the client area, registers the plugins and embeds the view; from then on messages go to the
 * controller before the base class, until teardown releases it.
 */
#include "EngineHostWindow.h"

#include "HostLayout.h"
#include "Plugins.h"

#include <cstdio>

namespace host::win {
EngineHostWindow::EngineHostWindow(const EngineProject &project) : project(project) {}

// The view controller and the project go first; the base then destroys the window.
EngineHostWindow::~EngineHostWindow() = default;

bool EngineHostWindow::OnCreate()
{
    if (!Win32Window::OnCreate())
        return false;
    const RECT frame = ClientArea();
    viewController.reset();
    viewController = CreateEngineViewController(project, frame.right - frame.left, frame.bottom - frame.top);
    if (!viewController || !viewController->HasEngine() || !viewController->ViewWindow()) {
        std::fprintf(stderr, "%s\n", layout::failureMessage);
        std::fflush(stderr);
        return false;
    }
    RegisterPlugins(*viewController);
    EmbedChild(viewController->ViewWindow());
    return true;
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Null while the native window is being created and after teardown; messages then go straight
    // to the base.
    if (viewController) {
        // Plugins see the top-level messages first (the close request, for one).
        if (const std::optional<LRESULT> result = viewController->OfferTopLevelMessage(window, message, wparam, lparam))
            return *result;
    }
    if (message == WM_FONTCHANGE && viewController && viewController->HasEngine())
        viewController->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

// reset() clears the pointer before it deletes the controller, so messages arriving during the
// shutdown no longer reach it.
void EngineHostWindow::OnTeardown() { viewController.reset(); }
}
