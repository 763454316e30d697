#pragma once

#include <windows.h>

#include <string>

namespace host::win {
// The top-level window: one window class for the process, DPI-scaled
// placement, an embedded child that fills the client area.
class Win32Window
{
public:
    struct Point
    {
        unsigned int x;
        unsigned int y;
    };
    struct Size
    {
        unsigned int width;
        unsigned int height;
    };

    // The class name is fixed: the window-frame code recognises the host window by it.
    static constexpr wchar_t className[] = L"PEXA_HOST_WINDOW";

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window hidden, at origin and size in logical units scaled by
    // the DPI of the monitor nearest to the origin, then runs OnCreate.
    bool Open(const std::wstring &title, const Point &origin, const Size &size);
    void Teardown();
    RECT ClientArea() const;
    void EmbedChild(HWND child);
    void SetQuitOnDestroy(bool quit);
    HWND WindowHandle() const { return windowHandle; }

    static LRESULT CALLBACK ClassWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    static int LiveWindowCount() { return liveWindowCount; }
    static bool ClassRegistered() { return classRegistered; }

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool OnCreate();
    virtual void OnTeardown();

private:
    bool quitOnDestroy = false;
    HWND windowHandle = nullptr;
    HWND childWindow = nullptr;

    static inline int liveWindowCount = 0;
    static inline bool classRegistered = false;
};
}
