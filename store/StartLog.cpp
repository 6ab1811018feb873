#include "store/StartLog.h"

#include "platform/log.h"
#include "platform/presence.h"
#include "res/version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {

namespace {

std::string WindowsLine(const plat::WindowsVersion& v) {
    std::string line = "Windows " + std::to_string(v.major) + '.' + std::to_string(v.minor) + '.' +
                       std::to_string(v.build);
    if (!v.servicePack.empty())
        line += ' ' + v.servicePack;
    return line;
}

std::string AwarenessLine(plat::DpiAwareness awareness) {
    switch (awareness) {
    case plat::DpiAwareness::PerMonitorV2:
        return "DPI awareness: per monitor, version 2";
    case plat::DpiAwareness::PerMonitor:
        return "DPI awareness: per monitor";
    case plat::DpiAwareness::System:
        return "DPI awareness: the system's DPI";
    case plat::DpiAwareness::Unaware:
        break;
    }
    return "DPI awareness: none";
}

std::string RectText(const plat::Rect& r) {
    return std::to_string(r.width) + 'x' + std::to_string(r.height) + " at " +
           std::to_string(r.left) + ',' + std::to_string(r.top);
}

std::string MonitorLine(const plat::Monitor& m) {
    return "Monitor " + RectText(m.bounds) + ", work area " + RectText(m.workArea) + ", " +
           std::to_string(m.dpi) + " DPI" + (m.primary ? ", primary" : "");
}

// A switch in force by its name, and a number's value.
void AddSwitch(std::string& line, const char* name, bool on) {
    if (on)
        line += std::string(" ") + name;
}
void AddSwitch(std::string& line, const char* name, std::int32_t number) {
    if (number != 0)
        line += std::string(" ") + name + '=' + std::to_string(number);
}
// A time is set also at midnight, 0.
void AddSwitch(std::string& line, const char* name, std::optional<std::int32_t> time) {
    if (time)
        line += std::string(" ") + name + '=' + std::to_string(*time);
}
void AddSwitch(std::string& line, const char* name, const std::string& text) {
    if (!text.empty())
        line += std::string(" ") + name + "=\"" + text + '"';
}

std::string SwitchesLine(const Options& options) {
    std::string line = "Switches:";
#define SWITCH(Kind, Type, Name, Least, Most) AddSwitch(line, #Name, options.Name);
#include "store/Switches.inc"
#undef SWITCH
    return line;
}

std::string ProgramLine() {
    return std::string("Blinkora ") + BLINKORA_FILE_VERSION +
           (sizeof(void*) == 8 ? ", 64-bit" : ", 32-bit") + ", starts";
}

std::vector<std::string> StartLines(const Options& options) {
    plat::LogSystem& system = plat::log().system();
    std::vector<std::string> lines{ProgramLine(), WindowsLine(plat::presence().windowsVersion()),
                                   AwarenessLine(system.dpiAwareness())};
    for (const plat::Monitor& monitor : plat::windows().monitors())
        lines.push_back(MonitorLine(monitor));
    lines.push_back(SwitchesLine(options));
    return lines;
}

} // namespace

void StartLog(const Options& options) {
    if (options.Log)
        plat::log().turnOn(StartLines(options));
    else
        plat::log().turnOff();
}

} // namespace store
