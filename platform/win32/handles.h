// System handles: the casts between them and the seam's plain numbers, and
// move-only owners.
#pragma once

#include <windows.h>

#include "platform/log.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "platform/win32/lookups.h"
#include "platform/win32/text.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace plat::win32 {

// Handles cross the seam as plain numbers (WindowId, RegKey, icons, hooks);
// these two are the only casts between the two.
template <class Handle> Handle fromNumber(std::uintptr_t number) {
    static_assert(std::is_pointer_v<Handle>);
    return reinterpret_cast<Handle>(number); // NOLINT(performance-no-int-to-ptr)
}
template <class Handle> std::uintptr_t toNumber(Handle handle) {
    static_assert(std::is_pointer_v<Handle>);
    return reinterpret_cast<std::uintptr_t>(handle);
}

inline HWND hwnd(WindowId window) {
    return fromNumber<HWND>(window);
}
inline WindowId windowId(HWND window) {
    return toNumber(window);
}
// The predefined roots are sign-extended handles on 64-bit Windows.
inline HKEY registryKey(RegKey key) {
    if (key == reg::CurrentUser)
        return HKEY_CURRENT_USER;
    if (key == reg::LocalMachine)
        return HKEY_LOCAL_MACHINE;
    return fromNumber<HKEY>(key);
}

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

// An entry of lookups.h found in a loaded DLL, or null where it lacks it.
template <class Entry> typename Entry::Type functionIn(HMODULE dll) {
    const FARPROC proc = dll ? GetProcAddress(dll, Entry::name) : nullptr;
    return reinterpret_cast<typename Entry::Type>(reinterpret_cast<void (*)()>(proc));
}

// A function of a system DLL the program already uses, or null where this
// Windows (or Wine) lacks it: the calls newer than Windows 7 are looked up
// at run time.
template <class Entry> typename Entry::Type systemFunction() {
    return functionIn<Entry>(GetModuleHandleW(wideFromUtf8(Entry::module).c_str()));
}

// The process's log (log.cpp), which the platform hands out and which the
// backend's own failures are told to.
Log& processLog();

// Tells whoever listens (a debugger, or Wine's debug channel for debug
// strings) that a system call failed, with the error it left, and the log
// when it is on. Only a failure pays for it; the error stays for the caller.
inline void recordFailure(const char* call) {
    const DWORD error = GetLastError();
    wchar_t text[128];
    wsprintfW(text, L"%.80hs failed, error %lu\n", call, error);
    OutputDebugStringW(text);
    processLog().failure(call, static_cast<long>(error));
    SetLastError(error);
}

// SetDefaultDllDirectories, or null on a Windows 7 without the update that
// brought it with the search flags.
inline auto setDefaultDllDirectories() {
    static const auto function = systemFunction<lookup::SetDefaultDllDirectories>();
    return function;
}

// A system DLL from the system folder only, never a file of the same name
// beside the exe (the portable exe runs from folders like Downloads). The
// search flags came with Windows 8, and with an update to Windows 7 that
// also brought SetDefaultDllDirectories; without them, the full path.
inline HMODULE loadSystemLibrary(const char* name) {
    const std::wstring wideName = wideFromUtf8(name);
    HMODULE dll = nullptr;
    if (setDefaultDllDirectories()) {
        dll = LoadLibraryExW(wideName.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    } else if (lstrcmpiW(wideName.c_str(), L"comctl32.dll") == 0) {
        // The common controls 6 come from the side-by-side store that the
        // manifest names, which is looked in before any folder and which a
        // full path would pass by.
        dll = LoadLibraryW(wideName.c_str());
    } else {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length + 1 + wideName.size() >= MAX_PATH)
            return nullptr;
        const std::wstring path = std::wstring(folder, length) + L'\\' + wideName;
        // Its own dependencies are then looked for beside it, not beside the
        // exe.
        dll = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    if (!dll)
        recordFailure(name);
    return dll;
}

// A function of a system DLL that is loaded when first needed and stays for
// the process's life, or null where it is missing: calls that not every
// Windows has, and libraries that only a rare path needs (loaded at start,
// they would cost every run memory).
template <class Entry> typename Entry::Type loadedFunction() {
    return functionIn<Entry>(loadSystemLibrary(Entry::module));
}

// A window's text as the system keeps it.
inline std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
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
