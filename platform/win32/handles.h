// Move-only owners for system handles.
#pragma once

#include "platform/platform.h"

#include <windows.h>

#include <utility>

namespace plat::win32 {

template <class H, class Close> class Owned {
  public:
    Owned() = default;
    explicit Owned(H handle) : handle_(handle) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, H{})) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, H{});
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != H{}; }
    void reset() {
        if (handle_ != H{})
            Close{}(handle_);
        handle_ = H{};
    }

  private:
    H handle_{};
};

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DeleteDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

struct DestroyIconHandle {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using OwnedFont = Owned<HFONT, DeleteGdiObject>;
using OwnedBitmap = Owned<HBITMAP, DeleteGdiObject>;
using OwnedBrush = Owned<HBRUSH, DeleteGdiObject>;
using OwnedDc = Owned<HDC, DeleteDc>;
using OwnedIcon = Owned<HICON, DestroyIconHandle>;

struct CloseKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = Owned<HANDLE, CloseKernelHandle>;

OwnedFont makeFont(const Font& font);

// A function of a system DLL the program already uses, or null where this
// Windows (or Wine) lacks it: the calls newer than Windows 7 are looked up
// at run time.
template <class Function> Function systemFunction(const char* module, const char* name) {
    const HMODULE dll = GetModuleHandleA(module);
    const FARPROC proc = dll ? GetProcAddress(dll, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

// A window's device context, released to its window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// The surface of one WM_PAINT: painting begins with it and ends with it,
// whatever happens in between.
class PaintContext {
  public:
    explicit PaintContext(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
    ~PaintContext() { EndPaint(window_, &ps_); }
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects an object into a DC for a scope.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace plat::win32
