// The inspection of the simulated backend installed now.
#pragma once

#include "platform/inspection.h"
#include "platform/sim/sim.h"

namespace plat::sim {

class SimInspection final : public Inspection {
  public:
    bool isWindowVisible(WindowId window) override { return sim().win.isWindowVisible(window); }
    bool isTopmost(WindowId window) override { return sim().win.isTopmost(window); }
    WindowId windowOwner(WindowId window) override { return sim().win.windowOwner(window); }
    long deleteKey(RegKey root, const std::string& path, std::uint32_t view) override {
        return sim().reg.deleteKey(root, path, view);
    }
    void setScreenReader(bool running) override { sim().user.screenReader = running; }

  private:
    static SimPlatform& sim() { return static_cast<SimPlatform&>(current()); }
};

} // namespace plat::sim
