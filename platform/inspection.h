// What tests look at and the program itself never asks. Only tests link an
// implementation; each backend has one (sim/inspection.h, win32/inspection.h).
#pragma once

#include "platform/platform.h"
#include "platform/registry.h"

#include <cstdint>
#include <string>

namespace plat {

class Inspection {
  public:
    virtual ~Inspection() = default;

    virtual bool isWindowVisible(WindowId window) = 0;
    virtual bool isTopmost(WindowId window) = 0;
    virtual WindowId windowOwner(WindowId window) = 0;
    // RegDeleteKeyExW: removes a key that has no subkeys (tests clean up
    // so), in the view of HKLM\SOFTWARE that view asks for (reg::View64,
    // reg::View32; 0 is the program's own).
    virtual long deleteKey(RegKey root, const std::string& path, std::uint32_t view) = 0;
    // SPI_SETSCREENREADER for this session, as a screen reader sets it.
    virtual void setScreenReader(bool running) = 0;
};

} // namespace plat
