#include "backend.h"

#include "platform/sim/inspection.h"
#include "platform/sim/sim.h"

namespace contract {

std::unique_ptr<plat::Platform> MakePlatform() {
    return std::make_unique<plat::sim::SimPlatform>();
}

plat::Inspection& Inspect() {
    static plat::sim::SimInspection inspection;
    return inspection;
}

void Pump(int milliseconds) {
    static_cast<plat::sim::SimPlatform&>(plat::current()).win.advance(milliseconds);
}

void BringToFront(plat::WindowId window) {
    plat::windows().setForegroundWindow(window);
}

} // namespace contract
