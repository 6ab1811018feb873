// What the contract suite needs of the backend under test.
#pragma once

#include "platform/inspection.h"
#include "platform/platform.h"
#include "platform/registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace contract {

std::unique_ptr<plat::Platform> MakePlatform();
// What the tests look at beside the seam, on the backend installed now.
plat::Inspection& Inspect();
// Lets time pass, dispatching whatever arrives meanwhile.
void Pump(int milliseconds);
// Brings window to the front and announces it as the system does (Wine 8
// brings it but announces nothing).
void BringToFront(plat::WindowId window);

// Writes text as a REG_SZ the way earlier versions wrote every text: through
// the 8-bit call, in the system's ANSI code page. Answers the text as that
// code page kept it.
std::string WriteThroughAnsiCodePage(plat::RegKey key, const std::string& name,
                                     const std::string& text);

// Whether Windows is 64-bit, with two views of HKLM\SOFTWARE; and the view
// (reg::View64 or View32) that is the program's own there.
bool Windows64();
std::uint32_t OwnView();

// Whether the backend runs under Wine, which is kinder than Windows in a
// few documented ways: a contract test of one of them is skipped there.
bool UnderWine();

// An alert as assistive technology hears it: the window and its text then.
struct HeardAlert {
    plat::WindowId window;
    std::string text;
};
// The alerts raised from now on, heard once Pump has run.
void ListenForAlerts();
std::vector<HeardAlert> HeardAlerts();

// A window handler that leaves every message to the system.
struct Quiet final : plat::WindowHandler {
    std::intptr_t handleMessage(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        return plat::windows().defWindowProc(window, msg, wParam, lParam);
    }
};

} // namespace contract
