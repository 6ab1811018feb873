// The real backend over user32, gdi32 and kernel32. Installs itself for its
// lifetime. This header stays free of <windows.h>.
#pragma once

#include "platform/platform.h"

#include <memory>

namespace plat::win32 {

class Win32Windows;

// The registry over advapi32 (registry.cpp).
std::unique_ptr<Registry> makeRegistry();

class Win32Platform final : public Platform {
  public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Windows& windows() override;
    Registry& registry() override;

  private:
    std::unique_ptr<Win32Windows> windows_;
    std::unique_ptr<Registry> registry_;
};

} // namespace plat::win32
