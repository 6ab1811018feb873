// The real backend over user32, gdi32 and kernel32. Installs itself for its
// lifetime. This header stays free of <windows.h>.
#pragma once

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/presence.h"

#include <memory>

namespace plat::win32 {

// The windows, their messages and the process (windows.cpp).
std::unique_ptr<Windows> makeWindows();
std::unique_ptr<Controls> makeControls();
std::unique_ptr<Dialogs> makeDialogs();
// The registry over advapi32 (registry.cpp).
std::unique_ptr<Registry> makeRegistry();
// The user's presence and the window in front (presence.cpp).
std::unique_ptr<Presence> makePresence();

class Win32Platform final : public Platform {
  public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Windows& windows() override;
    Controls& controls() override;
    Dialogs& dialogs() override;
    Registry& registry() override;
    Shell& shell() override;
    Presence& presence() override;
    Log& log() override;

  private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Presence> presence_;
};

} // namespace plat::win32
