// The Win32 layer in-process, with the stand-in engine: arguments, the
// window's life, the messages it handles, and the program's resources.
#include "CommandLine.h"
#include "EngineHostWindow.h"
#include "Plugins.h"
#include "TestEngine.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using host::win::EngineHostWindow;
using host::win::Win32Window;

namespace {
// Shared by the checks and wmain(): failures grows with each failed check, and row labels the
// table row or step being run so that a failure line names it.
int failures = 0;
std::string row;

bool report(bool ok, const char *file, int line, const std::string &what)
{
    if (!ok) {
        ++failures;
        std::printf("FAIL %s:%d [%s] %s\n", file, line, row.c_str(), what.c_str());
    }
    return ok;
}

// Turns a value into text for a failure message. Types that can be streamed are streamed; others
// are taken as containers and listed item by item in quotes.
template <class T>
std::string shown(const T &value)
{
    std::ostringstream out;
    if constexpr (requires { out << value; })
        out << value;
    else {
        out << '{';
        for (const auto &item : value)
            out << '"' << item << "\" ";
        out << '}';
    }
    return out.str();
}

// A plain function wins over the template for a RECT, which can be neither streamed nor iterated.
std::string shown(const RECT &r)
{
    std::ostringstream out;
    out << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')';
    return out.str();
}

// A failed check returns from the enclosing function, so it fits functions returning void. Local
// window objects are still destroyed on that way out.
#define CHECK(cond)                                                                                                    \
    do {                                                                                                               \
        if (!report(bool(cond), __FILE__, __LINE__, #cond))                                                            \
            return;                                                                                                    \
    } while (0)
// Binding to references evaluates each argument once and keeps a temporary alive until the message
// is built.
#define CHECK_EQ(actual, expected)                                                                                     \
    do {                                                                                                               \
        const auto &a_ = (actual);                                                                                     \
        const auto &e_ = (expected);                                                                                   \
        if (!report(a_ == e_, __FILE__, __LINE__, #actual " is " + shown(a_) + ", expected " + shown(e_)))             \
            return;                                                                                                    \
    } while (0)

host::win::EngineProject project() { return host::win::EngineProjectFor(L"data"); }

// Asks Windows itself whether the class exists, as a check on what Win32Window::ClassRegistered()
// says.
bool classExists()
{
    WNDCLASSEXW c{sizeof(c)};
    return ::GetClassInfoExW(::GetModuleHandleW(nullptr), Win32Window::className, &c) != 0;
}

RECT windowRect(HWND w)
{
    RECT r{};
    ::GetWindowRect(w, &r);
    return r;
}

// The child's rectangle in the client coordinates of its parent.
RECT childRect(HWND child)
{
    // A RECT is laid out as two POINTs, so mapping two points converts both corners from screen to
    // client coordinates.
    RECT r = windowRect(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// RECT has no comparison of its own, and CHECK_EQ needs one.
bool operator==(const RECT &a, const RECT &b) { return ::EqualRect(&a, &b) != 0; }

bool open(Win32Window &window) { return window.Open(L"PEXA", {10, 10}, {1280, 720}); }

void argumentsOfTheCommandLine()
{
    struct Row
    {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    // The program name is dropped and the rest becomes UTF-8, so U+0628 turns into the bytes D8
    // A8. Text that is not valid UTF-16 becomes an empty string but keeps its place: "ok", a lone
    // surrogate and "after" still give three arguments. In the last row \" yields a quote, while
    // two backslashes with no quote after them stay two.
    const Row rows[] = {
        {"no arguments", L"pexa.exe", {}},
        {"program path with spaces is dropped", L"\"C:\\Program Files\\pexa\\pexa.exe\"", {}},
        {"order kept", L"pexa.exe --one two \"three four\"", {"--one", "two", "three four"}},
        {"arabic text as UTF-8",
         L"pexa.exe \u0628\u064a\u0643\u0633\u0627",
         {"\xd8\xa8\xd9\x8a\xd9\x83\xd8\xb3\xd8\xa7"}},
        {"text beyond the basic plane", L"pexa.exe \U0001F600", {"\xf0\x9f\x98\x80"}},
        {"a lone surrogate becomes an empty text", L"pexa.exe ok \xD800 after", {"ok", "", "after"}},
        {"a reversed pair becomes an empty text", L"pexa.exe \xDC00\xD800", {""}},
        {"quotes and backslashes by the system's rules", L"pexa.exe \"a\\\"b\" c\\\\d", {"a\"b", "c\\\\d"}},
    };
    for (const Row &r : rows) {
        row = r.name;
        CHECK_EQ(host::win::ArgumentsFromCommandLine(r.commandLine.c_str()), r.expected);
    }
}

void engineProjectOfTheDataFolder()
{
    // The paths are joined to the folder name as given, so a relative folder gives relative paths.
    const auto p = project();
    CHECK(p.assetsPath == L"data\\assets");
    CHECK(p.icuDataPath == L"data\\icudtl.dat");
    CHECK(p.libraryPath == L"data\\app.so");
    CHECK(p.entrypoint.empty());
    CHECK(p.entrypointArguments.empty());
}

void pluginsGetTheRegistrarOfTheirName()
{
    testengine::reset();
    // Static because the lambdas below become plain function pointers and cannot capture a local.
    static std::vector<std::string> handed;
    handed.clear();
    const host::win::PluginEntry table[] = {
        {"first",
         [](host::win::PluginRegistrar *r) { handed.push_back(std::string("first:") + testengine::registrarName(r)); }},
        {"second",
         [](host::win::PluginRegistrar *r) {
             handed.push_back(std::string("second:") + testengine::registrarName(r));
         }},
    };
    EngineHostWindow window(project());
    CHECK(open(window));
    // Opening the window already registered the program's own plugins, so the record is cleared
    // before the small table is tried.
    testengine::state().registrarNames.clear();
    host::win::RegisterPlugins(*window.ViewController(), table);
    // The text before the colon shows which function ran and the text after it which registrar it
    // got, so a mix-up or a changed order is visible.
    CHECK_EQ(handed, (std::vector<std::string>{"first:first", "second:second"}));

    // The program's table: every name once, asked for in the table's order.
    std::vector<std::string> names;
    for (const auto &plugin : host::win::PluginTable())
        names.push_back(plugin.name);
    // The number is fixed on purpose: adding or removing a plugin means changing it here and in
    // openMakesAHiddenWindowWithTheViewEmbedded().
    CHECK_EQ(names.size(), size_t(22));
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    CHECK_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    testengine::state().registrarNames.clear();
    // Without a table argument the program's own table is used.
    host::win::RegisterPlugins(*window.ViewController());
    CHECK_EQ(testengine::state().registrarNames, names);
}

void openMakesAHiddenWindowWithTheViewEmbedded()
{
    testengine::reset();
    EngineHostWindow window(project());
    CHECK(open(window));
    HWND w = window.WindowHandle();
    CHECK(w != nullptr);
    CHECK(!::IsWindowVisible(w));
    CHECK(Win32Window::ClassRegistered());
    wchar_t name[64]{};
    ::GetClassNameW(w, name, 64);
    CHECK(std::wstring(name) == Win32Window::className);
    CHECK(::GetClassLongPtrW(w, GCLP_HICON) != 0);

    const auto &s = testengine::state();
    // One successful Open() creates one engine and registers the plugins once.
    CHECK_EQ(s.created, 1);
    CHECK_EQ(s.registrarNames.size(), size_t(22));
    const RECT client = window.ClientArea();
    // The engine is created at the size of the client area, not of the outer frame. That area
    // starts at 0,0, so right and bottom are its width and height.
    CHECK_EQ(s.width, int(client.right));
    CHECK_EQ(s.height, int(client.bottom));
    CHECK(::GetParent(s.view) == w);
    CHECK_EQ(childRect(s.view), client);
}

void sizeAndDpiMessages()
{
    // One window serves the three steps, and row names the step a failure belongs to.
    testengine::reset();
    EngineHostWindow window(project());
    CHECK(open(window));
    HWND w = window.WindowHandle();
    HWND view = testengine::state().view;

    row = "WM_SIZE sizes the child to the client area";
    ::SetWindowPos(w, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos() delivers the size messages before it returns, so no message loop is needed
    // before comparing.
    RECT client = window.ClientArea();
    CHECK_EQ(windowRect(w).right - windowRect(w).left, 800);
    CHECK_EQ(childRect(view), client);

    row = "WM_ACTIVATE gives the child the keyboard focus";
    ::SetFocus(nullptr);
    // The focus was cleared just before, so finding it on the child afterwards shows that this
    // message moved it there.
    CHECK_EQ(::SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0), 0);
    CHECK(::GetFocus() == view);

    row = "WM_DPICHANGED takes the suggested rectangle";
    // Given as edges, not sizes: (40,50)-(1040,750) is 1000 by 700.
    RECT suggested{40, 50, 40 + 1000, 50 + 700};
    // 144 is one and a half times the standard 96 dpi. lParam carries the address of a local,
    // which works because SendMessageW() returns after the message has been handled.
    CHECK_EQ(::SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)), 0);
    CHECK_EQ(windowRect(w), suggested);
    // The window has a new size, so the client area is read again before the child is compared
    // with it.
    client = window.ClientArea();
    CHECK_EQ(childRect(view), client);
}

// Follows a close from the posted message to the end of the loop, then checks that the window
// class lasts as long as the window object and not just as long as the window.
void closingEndsTheLoopAndUnregistersTheClass()
{
    testengine::reset();
    HWND w = nullptr;
    {
        EngineHostWindow window(project());
        CHECK(open(window));
        // Destroying the window now also ends the message loop; without it the loop below would
        // have no WM_QUIT to stop on.
        window.SetQuitOnDestroy(true);
        w = window.WindowHandle();
        ::PostMessageW(w, WM_CLOSE, 0, 0);
        MSG message{};
        int loops = 0;
        // GetMessageW() gives 0 for WM_QUIT and -1 on error, and both end the loop. The count
        // keeps a missing quit from running on through 100000 messages.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0 && ++loops < 100000)
            ::DispatchMessageW(&message);
        // The loop leaves the last message in place, so its kind and its exit code, 0, can be read
        // here.
        CHECK_EQ(message.message, UINT(WM_QUIT));
        CHECK_EQ(message.wParam, WPARAM(0));
        CHECK(!::IsWindow(w));
        // The object must forget the handle once the window is gone, since it outlives the window
        // in this block.
        CHECK(window.WindowHandle() == nullptr);
        CHECK_EQ(testengine::state().live, 0); // the engine shut down with the window
        CHECK(Win32Window::ClassRegistered()); // the object still lives
    }
    // The block's end destroyed the window object, and with no window left the class is
    // unregistered.
    CHECK_EQ(Win32Window::LiveWindowCount(), 0);
    CHECK(!Win32Window::ClassRegistered());
    CHECK(!classExists());

    row = "a second Open registers the class again";
    // Unregistering must not be final: a later window in the same process has to be able to
    // register the class anew.
    EngineHostWindow again(project());
    CHECK(open(again));
    CHECK(Win32Window::ClassRegistered());
    CHECK(classExists());
}

// Here the object goes out of scope with its window open, without WM_CLOSE or a message loop, and
// its destructor has to release the window, the engine and the class.
void destroyingAnOpenWindowObject()
{
    testengine::reset();
    HWND w = nullptr;
    {
        EngineHostWindow window(project());
        CHECK(open(window));
        // The handle is copied out because it is checked after the object is gone.
        w = window.WindowHandle();
    }
    CHECK(!::IsWindow(w));
    CHECK_EQ(testengine::state().live, 0);
    CHECK(!classExists());
    CHECK(!Win32Window::ClassRegistered());
}

void theEngineCanHoldBackTheClose()
{
    testengine::reset();
    // The engine is offered a message before the host acts on it. Answering WM_CLOSE stops the
    // default handling, which would destroy the window.
    testengine::state().consume = std::make_pair(UINT(WM_CLOSE), LRESULT(0));
    EngineHostWindow window(project());
    CHECK(open(window));
    HWND w = window.WindowHandle();
    ::SendMessageW(w, WM_CLOSE, 0, 0);
    CHECK(::IsWindow(w));
    CHECK(window.ViewController() != nullptr);
}

void aFailingEngineFailsOpen()
{
    struct Row
    {
        const char *name;
        bool failEngine;
        bool failView;
    };
    const Row rows[] = {{"no engine", true, false}, {"no view", false, true}};
    for (const Row &r : rows) {
        row = r.name;
        // reset() comes first, as it would wipe the failure flags set after it.
        testengine::reset();
        testengine::state().failEngine = r.failEngine;
        testengine::state().failView = r.failView;
        HWND w = nullptr;
        {
            EngineHostWindow window(project());
            // Open() must return false both when there is no controller and when a controller has
            // no view.
            CHECK(!open(window));
            w = window.WindowHandle();
            // Plugins need a working engine, so after a failure no registrar may have been asked
            // for.
            CHECK_EQ(testengine::state().registrarNames.size(), size_t(0));
        }
        // Whether the failed Open() left a null handle or one that was closed later, no window may
        // remain. The controller of the "no view" row must be released too.
        CHECK(!::IsWindow(w));
        CHECK_EQ(testengine::state().live, 0);
        CHECK_EQ(Win32Window::LiveWindowCount(), 0);
        CHECK(!classExists());
    }
}

void fontChange()
{
    // The engine's answer decides what follows: if it takes the message, its result 42 is returned
    // and the host does not reload the fonts; if not, the host reloads them once.
    struct Row
    {
        const char *name;
        bool consumed;
        LRESULT result;
        int reloads;
    };
    // Unconsumed, the message reaches the default window procedure, which answers 0.
    const Row rows[] = {{"consumed by the engine", true, 42, 0}, {"not consumed", false, 0, 1}};
    for (const Row &r : rows) {
        row = r.name;
        testengine::reset();
        if (r.consumed)
            testengine::state().consume = std::make_pair(UINT(WM_FONTCHANGE), LRESULT(42));
        EngineHostWindow window(project());
        CHECK(open(window));
        // Creating the window already sent messages past the engine; dropping them leaves the font
        // change as the sole entry.
        testengine::state().offered.clear();
        CHECK_EQ(::SendMessageW(window.WindowHandle(), WM_FONTCHANGE, 0, 0), r.result);
        CHECK_EQ(testengine::state().fontReloads, r.reloads);
        CHECK_EQ(testengine::state().offered, std::vector<UINT>{WM_FONTCHANGE});
    }
}

// The cases take no arguments, so wmain() puts the path here before running them.
std::wstring programPath;

std::wstring versionString(const std::vector<char> &data, const wchar_t *name)
{
    wchar_t *value = nullptr;
    UINT size = 0;
    // The block is named by language and code page in hex: 0409 is US English and 04e4 is 1252,
    // the pair that versionResource() expects under Translation.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!::VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void **>(&value), &size) || !value)
        return L"<none>";
    return std::wstring(value);
}

// Cuts each wide character to one char, which is right for ASCII text and may garble a path used
// as a label.
std::string narrow(const std::wstring &w) { return std::string(w.begin(), w.end()); }

void versionResource()
{
    row = narrow(programPath);
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(programPath.c_str(), &handle);
    CHECK(size > 0);
    std::vector<char> data(size);
    CHECK(::GetFileVersionInfoW(programPath.c_str(), 0, size, data.data()));

    // VerQueryValueW() returns pointers into data, so the buffer has to outlive them.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    CHECK(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    // Two 16-bit parts share each number, the first in the high half: 28 and 1 here, 8 and 47
    // below, together 28.1.8.47. The strings further down write the same version as 28.1.8+47, so
    // both forms change together.
    CHECK_EQ(fixed->dwFileVersionMS, DWORD((28u << 16) | 1u));
    CHECK_EQ(fixed->dwFileVersionLS, DWORD((8u << 16) | 47u));
    CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    WORD *translation = nullptr;
    CHECK(
        ::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length));
    // Four bytes are two WORDs, so the program declares exactly one language and code page pair.
    CHECK_EQ(length, UINT(4));
    CHECK_EQ(translation[0], WORD(0x0409));
    CHECK_EQ(translation[1], WORD(1252));

    const std::pair<const wchar_t *, const char *> texts[] = {
        {L"FileVersion", "28.1.8+47"},     {L"ProductVersion", "28.1.8+47"}, {L"CompanyName", "com.telmo"},
        {L"FileDescription", "pexa"},      {L"InternalName", "pexa"},        {L"ProductName", "pexa"},
        {L"OriginalFilename", "pexa.exe"},
    };
    for (const auto &[name, expected] : texts) {
        row = narrow(name);
        CHECK_EQ(narrow(versionString(data, name)), std::string(expected));
    }
}

void manifestIconAndSubsystem()
{
    row = narrow(programPath);
    // Loaded as data, the program is mapped for its resources and none of its code runs.
    HMODULE module = ::LoadLibraryExW(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(module != nullptr);
    // An executable's own manifest is stored under id 1.
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    CHECK(found != nullptr);
    const char *bytes = static_cast<const char *>(::LockResource(::LoadResource(module, found)));
    // The resource has no terminating zero, so its size sets the length. The copy does not depend
    // on the module staying loaded.
    const std::string manifest(bytes, ::SizeofResource(module, found));
    // These are searched for as plain text, so quotes and spacing in the manifest have to match
    // exactly.
    const char *wanted[] = {
        "level=\"asInvoker\"",
        "uiAccess=\"false\"",
        ">PerMonitorV2<",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // Windows 10 and 11
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
    };
    for (const char *w : wanted) {
        row = w;
        CHECK(manifest.find(w) != std::string::npos);
    }
    row = "icon group 101";
    CHECK(::FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) != nullptr);
    ::FreeLibrary(module);

    row = "GUI subsystem";
    std::ifstream file(programPath.c_str(), std::ios::binary);
    // The subsystem is in the file's headers and not in a resource, so the raw file is read. The
    // extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CHECK(image.size() > sizeof(IMAGE_DOS_HEADER));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.data());
    // e_lfanew comes from the file, so the headers it points to must fit inside the image before
    // they are read.
    CHECK(size_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) <= image.size());
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image.data() + dos->e_lfanew);
    CHECK_EQ(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}
}

// tst_win32 PROGRAM: PROGRAM is the built host program whose resources are read.
int wmain(int argc, wchar_t **argv)
{
    // Without an argument the name is looked up relative to the current folder.
    programPath = argc > 1 ? argv[1] : L"pexa_testengine.exe";
    const std::pair<const char *, void (*)()> cases[] = {
        {"argumentsOfTheCommandLine", argumentsOfTheCommandLine},
        {"engineProjectOfTheDataFolder", engineProjectOfTheDataFolder},
        {"pluginsGetTheRegistrarOfTheirName", pluginsGetTheRegistrarOfTheirName},
        {"openMakesAHiddenWindowWithTheViewEmbedded", openMakesAHiddenWindowWithTheViewEmbedded},
        {"sizeAndDpiMessages", sizeAndDpiMessages},
        {"closingEndsTheLoopAndUnregistersTheClass", closingEndsTheLoopAndUnregistersTheClass},
        {"destroyingAnOpenWindowObject", destroyingAnOpenWindowObject},
        {"theEngineCanHoldBackTheClose", theEngineCanHoldBackTheClose},
        {"aFailingEngineFailsOpen", aFailingEngineFailsOpen},
        {"fontChange", fontChange},
        {"versionResource", versionResource},
        {"manifestIconAndSubsystem", manifestIconAndSubsystem},
    };
    for (const auto &[name, run] : cases) {
        // A case passes if the failure count did not move while it ran.
        const int before = failures;
        // Clears the label, so a case without rows does not report under the previous case's last
        // one.
        row.clear();
        run();
        std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", name);
    }
    std::printf("%d failure(s)\n", failures);
    std::fflush(stdout);
    // The exit code carries the result to whatever started the tests: 1 after a failure, otherwise
    // 0.
    return failures ? 1 : 0;
}
