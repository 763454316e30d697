/*
 * Takes the engine's place behind CreateEngineViewController(), so the host's window code can run
 * without a real engine. The controller it returns owns a plain window as its view and writes what
 * the host does into one shared State, which tests read or set through state(). The environment
 * can choose a failing engine, a missing view, or a run that reports on itself and closes. In that
 * last mode the view posts itself a message, and handling it writes the report and then asks the
 * top-level window to close.
 */
#include "TestEngine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

// The registrar the stand-in hands out: the plugin name it was asked for.
struct host::win::PluginRegistrar
{
    std::string name;
};

namespace testengine {
namespace {
constexpr wchar_t viewClass[] = L"PEXA_TEST_VIEW";
// Numbers from WM_APP upward are left to applications, so this one does not clash with a system
// message.
constexpr UINT reportAndClose = WM_APP + 1;

// PEXA_TEST_ENGINE: "fail" (no engine), "noview", "close" (write the report
// to PEXA_TEST_REPORT once the message loop runs, then close the window).
std::string mode()
{
    const char *value = std::getenv("PEXA_TEST_ENGINE");
    return value ? value : "";
}

std::string utf8(const std::wstring &text)
{
    // The first call measures and the second writes into a string of that size. Empty or failing
    // input measures 0 and gives an empty string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void writeReport(HWND view)
{
    const char *path = std::getenv("PEXA_TEST_REPORT");
    if (!path)
        return;
    // The report is about the host's window, so it climbs from the embedded view to the root of
    // its window chain.
    HWND top = ::GetAncestor(view, GA_ROOT);
    RECT frame{}, client{}, child{};
    ::GetWindowRect(top, &frame);
    ::GetClientRect(top, &client);
    ::GetWindowRect(view, &child);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT *>(&child), 2);
    wchar_t name[256]{}, title[256]{};
    ::GetClassNameW(top, name, 256);
    ::GetWindowTextW(top, title, 256);
    const State &s = state();
    std::ofstream out(path, std::ios::binary);
    out << "rect=" << frame.left << ',' << frame.top << ',' << (frame.right - frame.left) << 'x'
        << (frame.bottom - frame.top) << '\n';
    out << "visible=" << (::IsWindowVisible(top) ? 1 : 0) << '\n';
    out << "class=" << utf8(name) << '\n';
    out << "title=" << utf8(title) << '\n';
    out << "view-size-is-client=" << (s.width == client.right && s.height == client.bottom ? 1 : 0) << '\n';
    // The child's corners were mapped from the screen to the client coordinates of the top window,
    // so the two rectangles are equal when the view covers the area from 0,0 on.
    out << "child-fills-client=" << (::EqualRect(&child, &client) ? 1 : 0) << '\n';
    out << "assets=" << utf8(s.project.assetsPath) << '\n';
    out << "icu=" << utf8(s.project.icuDataPath) << '\n';
    out << "library=" << utf8(s.project.libraryPath) << '\n';
    out << "plugins=" << s.registrarNames.size() << '\n';
    out << "args=";
    for (const std::string &arg : s.project.entrypointArguments)
        out << '[' << arg << ']';
    out << '\n';
    // Marks the end, so a reader can tell a complete report from a partial one.
    out << "end\n";
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == reportAndClose) {
        writeReport(window);
        ::PostMessageW(::GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

// One engine with its view. The constructor and destructor keep State::live in step, which lets a
// test see whether the host has released its controller.
class TestViewController final : public host::win::EngineViewController
{
public:
    TestViewController(int width, int height)
    {
        State &s = state();
        ++s.created;
        ++s.live;
        s.width = width;
        s.height = height;
        // Returning here leaves view null while HasEngine() stays true, so the host meets an
        // engine without a window. The counters are already raised, matching the decrement in the
        // destructor.
        if (s.failView)
            return;
        // A window class can be registered once per process under a name, so later controllers
        // reuse the first registration.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW c{};
            c.lpfnWndProc = viewProc;
            c.hInstance = ::GetModuleHandleW(nullptr);
            c.lpszClassName = viewClass;
            ::RegisterClassW(&c);
            registered = true;
        }
        // Created without a parent and not visible; embedding it is the host's job.
        view = ::CreateWindowExW(0, viewClass, L"view", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
        s.view = view;
        // Posted and not sent, so the report waits until messages are dispatched, after this
        // constructor has returned.
        if (mode() == "close")
            ::PostMessageW(view, reportAndClose, 0, 0);
    }
    ~TestViewController() override
    {
        if (view)
            ::DestroyWindow(view);
        --state().live;
    }

    bool HasEngine() const override { return true; }
    HWND ViewWindow() const override { return view; }
    std::optional<LRESULT> OfferTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        State &s = state();
        // Recorded before the decision, so consumed and refused messages both appear in offered.
        s.offered.push_back(message);
        if (s.consume && s.consume->first == message)
            return s.consume->second;
        return std::nullopt;
    }
    void ReloadSystemFonts() override { ++state().fontReloads; }
    host::win::PluginRegistrar *RegistrarForPlugin(const char *name) override
    {
        state().registrarNames.push_back(name);
        // The vector may move its elements as it grows, but the registrars sit on the heap, so
        // pointers handed out earlier stay valid until the controller is destroyed.
        registrars.push_back(std::make_unique<host::win::PluginRegistrar>(host::win::PluginRegistrar{name}));
        return registrars.back().get();
    }

private:
    HWND view = nullptr;
    std::vector<std::unique_ptr<host::win::PluginRegistrar>> registrars;
};
}

State &state()
{
    // The environment's failure modes are read once, on first use.
    static State s = [] {
        State fresh;
        fresh.failEngine = mode() == "fail";
        fresh.failView = mode() == "noview";
        return fresh;
    }();
    return s;
}

// Assigns a plain State, so after this the failure flags are false whatever PEXA_TEST_ENGINE says.
void reset() { state() = State(); }

const char *registrarName(host::win::PluginRegistrar *registrar) { return registrar ? registrar->name.c_str() : ""; }
}

namespace host::win {
std::unique_ptr<EngineViewController> CreateEngineViewController(const EngineProject &project, int width, int height)
{
    testengine::State &s = testengine::state();
    // Stored before the failure check, so the project can be read even when no engine is made.
    s.project = project;
    if (s.failEngine)
        return nullptr;
    return std::make_unique<testengine::TestViewController>(width, height);
}

void ResyncEngineOutputStreams() {}
}
