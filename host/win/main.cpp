// The Windows host program: a hidden top-level window that runs the engine
// with the application library from "data", and the message loop.
#include "CommandLine.h"
#include "Console.h"
#include "EngineHostWindow.h"
#include "HostLayout.h"

#include <windows.h>

#include <objbase.h>

#include <cstdlib>
#include <cstring>
#include <memory>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    using namespace host;
    win::CreateAndAttachConsole();
    // Plugins with COM objects (dialogs, sharing) expect the main thread to be an STA.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const std::wstring dataFolder(layout::dataFolder, layout::dataFolder + std::strlen(layout::dataFolder));
    win::EngineProject project = win::EngineProjectFor(dataFolder);
    project.entrypointArguments = win::CommandLineArguments();

    auto window = std::make_unique<win::EngineHostWindow>(project);
    const std::wstring title(layout::windowTitle, layout::windowTitle + std::strlen(layout::windowTitle));
    if (!window->Open(title, {layout::windowX, layout::windowY}, {layout::windowWidth, layout::windowHeight}))
        return EXIT_FAILURE;
    window->SetQuitOnDestroy(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    window.reset();
    return EXIT_SUCCESS;
}
