// What tests look at and the program itself never asks. Only tests link an
// implementation; each backend has one (sim/inspection.h, win32/inspection.h).
#pragma once

#include "platform/platform.h"
#include "platform/registry.h"

#include <string>

namespace plat {

class Inspection {
  public:
    virtual ~Inspection() = default;

    virtual bool isWindowVisible(WindowId window) = 0;
    virtual bool isTopmost(WindowId window) = 0;
    virtual WindowId windowOwner(WindowId window) = 0;
    // RegDeleteKeyW: removes a key that has no subkeys (tests clean up so).
    virtual long deleteKey(RegKey root, const std::string& path) = 0;
};

} // namespace plat
