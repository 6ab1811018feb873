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

namespace {

plat::sim::SimPresence& simUser() {
    return static_cast<plat::sim::SimPlatform&>(plat::current()).user;
}

} // namespace

void ListenForAlerts() {
    simUser().alerts.clear();
}

std::vector<HeardAlert> HeardAlerts() {
    std::vector<HeardAlert> heard;
    for (const plat::sim::Alert& alert : simUser().alerts)
        heard.push_back({alert.window, alert.caption});
    return heard;
}

bool UnderWine() {
    return false;
}

} // namespace contract
