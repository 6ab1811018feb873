#include "backend.h"

#include "platform/win32/handles.h"
#include "platform/win32/inspection.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <chrono>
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

bool UnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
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
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    heardAlerts().push_back({plat::win32::windowId(window), text});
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
