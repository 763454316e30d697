/*
 * Implements a DPI-aware top-level window that can hold one child view. Open() creates the native
 * window, whose WM_NCCREATE ties the handle to the object; later messages find the object through
 * the window's user data and go to the virtual HandleMessage(). Teardown() is reached from Open(),
 * the destructor and WM_DESTROY, so it must bear being repeated and nested. The window class is
 * shared by the instances and is dropped when the last one goes.
 */
#include "Win32Window.h"

namespace host::win {
namespace {
constexpr int iconResource = 101;

// Per-monitor DPI where the system has it (Windows 8.1 and later), else the
// system DPI.
unsigned int MonitorDpi(HMONITOR monitor)
{
    unsigned int dpi = 0;
    if (HMODULE shcore = ::LoadLibraryW(L"Shcore.dll")) {
        using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
        // Looked up at run time, since a direct import would keep the program from starting where
        // the function does not exist.
        auto getDpi = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void *>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0, y = 0;
        if (getDpi && SUCCEEDED(getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)))
            dpi = y;
        ::FreeLibrary(shcore);
    }
    if (dpi == 0) {
        HDC screen = ::GetDC(nullptr);
        dpi = static_cast<unsigned int>(::GetDeviceCaps(screen, LOGPIXELSY));
        ::ReleaseDC(nullptr, screen);
    }
    return dpi ? dpi : 96;
}

// Lets Windows scale the title bar and borders with the monitor. The call belongs in WM_NCCREATE;
// where User32 lacks the function, nothing happens.
void EnableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using EnableFn = BOOL(WINAPI *)(HWND);
    auto enable =
        reinterpret_cast<EnableFn>(reinterpret_cast<void *>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    ::FreeLibrary(user32);
}

void RegisterWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Win32Window::ClassWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(iconResource));
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.lpszClassName = Win32Window::className;
    ::RegisterClassW(&windowClass);
}

// Truncates: 10 at a factor of 1.25 gives 12.
int Scale(unsigned int value, double factor) { return static_cast<int>(value * factor); }
}

Win32Window::Win32Window() { ++liveWindowCount; }

Win32Window::~Win32Window()
{
    // Counted down first, so that Teardown() sees 0 for the last object and can unregister the
    // class.
    --liveWindowCount;
    Teardown();
}

bool Win32Window::Open(const std::wstring &title, const Point &origin, const Size &size)
{
    Teardown();
    if (!classRegistered) {
        RegisterWindowClass();
        classRegistered = true;
    }
    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    const HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // At 144 DPI the scale is 1.5, so a size of 1280 × 720 becomes 1920 × 1080 and an origin of 10
    // becomes 15.
    const double scale = MonitorDpi(monitor) / 96.0;

    // The last argument reaches WM_NCCREATE, which stores windowHandle before this call returns;
    // OnCreate() can therefore rely on the handle.
    HWND window = ::CreateWindowExW(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                                    Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale),
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    return OnCreate();
}

void Win32Window::Teardown()
{
    OnTeardown();
    childWindow = nullptr;
    if (windowHandle) {
        // DestroyWindow sends WM_DESTROY at once, which calls Teardown() again. With the handle
        // already cleared, the nested call does not destroy the window a second time.
        HWND window = windowHandle;
        windowHandle = nullptr;
        ::DestroyWindow(window);
    }
    // Fails while a window of the class is still being destroyed (a Teardown
    // nested in WM_DESTROY); the outer Teardown unregisters it then.
    if (liveWindowCount == 0 && classRegistered && ::UnregisterClassW(className, ::GetModuleHandleW(nullptr)))
        classRegistered = false;
}

RECT Win32Window::ClientArea() const
{
    RECT frame{};
    ::GetClientRect(windowHandle, &frame);
    return frame;
}

void Win32Window::EmbedChild(HWND child)
{
    childWindow = child;
    // A view made as a top-level window becomes a real child: SetParent leaves
    // the style as it was, and a popup would stay placed in screen coordinates.
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    if (!(style & WS_CHILD))
        ::SetWindowLongPtrW(child, GWL_STYLE, (style & ~LONG_PTR(WS_POPUP)) | WS_CHILD);
    ::SetParent(child, windowHandle);
    const RECT frame = ClientArea();
    ::MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(child);
}

void Win32Window::SetQuitOnDestroy(bool quit) { quitOnDestroy = quit; }

LRESULT CALLBACK Win32Window::ClassWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientDpiScaling(window);
        self->windowHandle = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    auto *self = reinterpret_cast<Win32Window *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        // The last message of the window: the object may outlive it.
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE and find no object yet.
    if (self)
        return self->HandleMessage(window, message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window, so Teardown() must not do it again.
        windowHandle = nullptr;
        Teardown();
        if (quitOnDestroy)
            ::PostQuitMessage(0);
        return 0;
    // lparam carries the rectangle Windows proposes for the new DPI; taking it resizes the window,
    // and the WM_SIZE that follows refits the child.
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (childWindow) {
            const RECT frame = ClientArea();
            ::MoveWindow(childWindow, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;
    // Passes the keyboard focus on to the view; otherwise it would stay with the frame window.
    case WM_ACTIVATE:
        if (childWindow)
            ::SetFocus(childWindow);
        return 0;
    }
    // The window given, not windowHandle: after WM_DESTROY the handle is
    // forgotten while the window still gets its last messages.
    return ::DefWindowProcW(window, message, wparam, lparam);
}

// Runs once the native window exists; a false result becomes the result of Open().
bool Win32Window::OnCreate() { return true; }

void Win32Window::OnTeardown() {}
}
