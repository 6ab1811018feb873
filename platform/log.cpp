#include "platform/log.h"

#include "platform/utf8.h"

#include <string>
#include <utility>

namespace plat {

namespace {

// Notepad before Windows 10 shows a line only when it ends so.
constexpr std::string_view LineEnd = "\r\n";

// One line of text: on one line, and cut where it is too long.
std::string Line(std::string_view text) {
    std::string line(cutUtf8(text, Log::LongestLine));
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    line += LineEnd;
    return line;
}

// The newer half of what the file holds, from the start of a line.
std::string NewerHalf(const std::string& bytes) {
    constexpr std::size_t Half = Log::Bound / 2;
    if (bytes.size() <= Half)
        return bytes;
    const std::size_t from = bytes.size() - Half;
    if (bytes[from - 1] == '\n')
        return bytes.substr(from);
    const std::size_t lineEnd = bytes.find('\n', from);
    return lineEnd == std::string::npos ? std::string() : bytes.substr(lineEnd + 1);
}

} // namespace

void Log::turnOn(const std::vector<std::string>& start) {
    if (state_ != State::Waiting)
        return;
    if (!system_.makeFolder()) {
        turnOff();
        return;
    }
    state_ = State::On;
    size_ = system_.readFile().size();
    for (const std::string& line : start)
        write(line);
    for (const std::string& line : std::exchange(waiting_, {}))
        put(line);
}

void Log::turnOff() {
    state_ = State::Off;
    waiting_.clear();
}

void Log::write(std::string_view text) {
    if (state_ == State::Off)
        return;
    std::string line = Line(text);
    if (state_ == State::Waiting) {
        if (waiting_.size() < MostWaiting)
            waiting_.push_back(std::move(line));
        return;
    }
    put(line);
}

void Log::failure(std::string_view call, long code) {
    if (state_ == State::Off)
        return;
    std::string text(call);
    text += " failed, error " + std::to_string(code);
    if (const std::string words = system_.errorText(code); !words.empty())
        text += ": " + words;
    write(text);
}

void Log::put(const std::string& line) {
    if (size_ + line.size() <= Bound) {
        if (system_.appendToFile(line))
            size_ += line.size();
        return;
    }
    // Only now is the file read: none of it is kept in memory.
    std::string kept = NewerHalf(system_.readFile()) + line;
    if (system_.replaceFile(kept))
        size_ = kept.size();
}

} // namespace plat
