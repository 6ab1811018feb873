#include "backend.h"

#include "platform/sim/inspection.h"
#include "platform/sim/sim.h"
#include "platform/sim/text.h"

#include <ctime>

namespace contract {

std::unique_ptr<plat::Platform> MakePlatform() {
    auto platform = std::make_unique<plat::sim::SimPlatform>();
    // Its clock starts at this machine's local time, as the system's reads.
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now); // NOLINT(concurrency-mt-unsafe): one thread
    platform->user.midnightOffset =
        (((local.tm_wday + 6) % 7 * 24ULL + local.tm_hour) * 60 + local.tm_min) * 60000 +
        local.tm_sec * 1000ULL;
    return platform;
}

plat::Inspection& Inspect() {
    static plat::sim::SimInspection inspection;
    return inspection;
}

void Pump(int milliseconds) {
    static_cast<plat::sim::SimPlatform&>(plat::current()).win.advance(milliseconds);
}

// The simulated ANSI code page is ISO 8859-1: the first 256 characters.
std::string WriteThroughAnsiCodePage(plat::RegKey key, const std::string& name,
                                     const std::string& text) {
    std::u16string kept = plat::sim::utf16FromUtf8(text);
    for (char16_t& unit : kept)
        if (unit > 0xFF)
            unit = u'?';
    std::string keptText = plat::sim::utf8FromUtf16(kept);
    plat::registry().setStringValue(key, name, keptText);
    return keptText;
}

void BringToFront(plat::WindowId window) {
    plat::windows().setForegroundWindow(window);
}

namespace {

plat::sim::SimPresence& simUser() {
    return static_cast<plat::sim::SimPlatform&>(plat::current()).user;
}

plat::sim::Bitness simBitness() {
    return static_cast<plat::sim::SimPlatform&>(plat::current()).reg.bitness;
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

bool Windows64() {
    return simBitness() != plat::sim::Bitness::Windows32;
}

std::uint32_t OwnView() {
    return simBitness() == plat::sim::Bitness::Program32OnWindows64 ? plat::reg::View32
                                                                    : plat::reg::View64;
}

bool UnderWine() {
    return false;
}

} // namespace contract
