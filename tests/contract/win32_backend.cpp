#include "backend.h"

#include "platform/win32/handles.h"
#include "platform/win32/inspection.h"
#include "platform/win32/text.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <chrono>
#include <iterator>
#include <thread>

namespace contract {

std::unique_ptr<plat::Platform> MakePlatform() {
    return std::make_unique<plat::win32::Win32Platform>();
}

plat::Inspection& Inspect() {
    static const std::unique_ptr<plat::Inspection> inspection = plat::win32::makeInspection();
    return *inspection;
}

void Pump(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        plat::Message msg;
        while (plat::windows().peekMessage(msg))
            plat::windows().dispatchMessage(msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
}

namespace {

bool UnderWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

} // namespace

bool Windows64() {
    return sizeof(void*) == 8 || UnderWow64();
}

std::uint32_t OwnView() {
    return UnderWow64() ? plat::reg::View32 : plat::reg::View64;
}

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string WriteThroughAnsiCodePage(plat::RegKey key, const std::string& name,
                                     const std::string& text) {
    const std::wstring wide = plat::win32::wideFromUtf8(text);
    std::string ansi(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(),
                                                                  static_cast<int>(wide.size()),
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                        static_cast<int>(ansi.size()), nullptr, nullptr);
    RegSetValueExA(plat::win32::registryKey(key), name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(ansi.c_str()),
                   static_cast<DWORD>(ansi.size() + 1));
    std::wstring kept(static_cast<std::size_t>(MultiByteToWideChar(
                          CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), kept.data(),
                        static_cast<int>(kept.size()));
    return plat::win32::utf8FromWide(kept);
}

namespace {

std::vector<HeardAlert>& heardAlerts() {
    static std::vector<HeardAlert> heard;
    return heard;
}

// As a screen reader listens: out of context, from the message loop.
void CALLBACK alertHeard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object != OBJID_CLIENT)
        return;
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    heardAlerts().push_back({plat::win32::windowId(window), plat::win32::utf8FromWide(text)});
}

} // namespace

void ListenForAlerts() {
    static const HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, alertHeard, 0, 0, WINEVENT_OUTOFCONTEXT);
    (void)hook; // kept for the process's life
    heardAlerts().clear();
}

std::vector<HeardAlert> HeardAlerts() {
    return heardAlerts();
}

void BringToFront(plat::WindowId window) {
    const HWND handle = plat::win32::hwnd(window);
    SetForegroundWindow(handle);
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, handle, OBJID_WINDOW, CHILDID_SELF);
}

} // namespace contract
