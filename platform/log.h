// The log a user turns on to send what went wrong: a UTF-8 file in the
// user's local application data, kept within a bound. Nothing is written
// anywhere until it is turned on.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// How the system scales this program's windows for the screen's DPI.
enum class DpiAwareness {
    Unaware,      // scaled up as bitmaps
    System,       // laid out for the system's DPI at start
    PerMonitor,   // for each monitor's, the frame left to the program
    PerMonitorV2, // for each monitor's, the frame and dialogs scaled too
};

// What the log needs of the system: its file, the system's own words for an
// error, and what its start tells of the system.
class LogSystem {
  public:
    virtual ~LogSystem() = default;
    // Makes the file's folder when it is missing; false when it cannot.
    virtual bool makeFolder() = 0;
    // The file's bytes; empty when there is no file.
    virtual std::string readFile() = 0;
    // Adds to the end of the file, making it when missing.
    virtual bool appendToFile(const std::string& bytes) = 0;
    virtual bool replaceFile(const std::string& bytes) = 0;
    // The system's own words for a Win32 error code, in the user's
    // language; empty when it has none.
    virtual std::string errorText(long code) = 0;
    virtual DpiAwareness dpiAwareness() = 0;
};

class Log {
  public:
    // A write that would pass this drops the older half.
    static constexpr std::size_t Bound = std::size_t{256} * 1024;
    // A longer line is cut, at the start of a character.
    static constexpr std::size_t LongestLine = 4096;
    // Lines written before the log is turned on or off wait, up to these
    // many: the failures of the start before the switch is read.
    static constexpr std::size_t MostWaiting = 32;

    explicit Log(LogSystem& system) : system_(system) {}

    // From now on lines go to the file: the start's first, then those that
    // waited. The log stays off when its folder cannot be made.
    void turnOn(const std::vector<std::string>& start);
    // Nothing is written, and what waited is dropped.
    void turnOff();
    bool isOn() const { return state_ == State::On; }

    // One line; a line break in text becomes a space.
    void write(std::string_view text);
    // A failed system call, with its error and the system's words for it.
    void failure(std::string_view call, long code);

    LogSystem& system() const { return system_; }

  private:
    enum class State { Waiting, On, Off };
    void put(const std::string& line);

    LogSystem& system_;
    State state_ = State::Waiting;
    std::vector<std::string> waiting_;
    std::size_t size_ = 0; // of the file, as this process has written it
};

inline Log& log() {
    return current().log();
}

} // namespace plat
