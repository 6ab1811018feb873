// The narrow seam between the component library and the operating system.
// Plain C++ types only: nothing above this header knows which backend runs.
// Message numbers, flags and error codes keep their Windows values so that
// both backends speak the same language. Every string is UTF-8, whatever
// the system's code page: a backend converts to the system's UTF-16 and
// back; a character a message carries (Char, SysChar) is a UTF-16 unit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

using WindowId = std::uintptr_t; // 0 means "no window"
using Rgb = std::uint32_t;       // 0x00BBGGRR

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// One display monitor, in the coordinates of the virtual screen, where the
// primary monitor's top left is the origin and another may lie at negative
// coordinates.
struct Monitor {
    Rect bounds;   // the whole monitor
    Rect workArea; // less the task bar and the bars docked on it
    int dpi = 96;  // its own dots per inch (the system's before Windows 8.1)
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

struct Message {
    WindowId window = 0;
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The character set a font takes from the system's locale.
inline constexpr int DefaultCharset = 1;

struct Font {
    std::string name;
    int height = 0; // negative: character height in pixels
    int charset = DefaultCharset;
    bool operator==(const Font&) const = default;
};

enum TextAlign { taLeft, taRight, taCenter };

// Where a window paints. The backend double-buffers, so a paint draws the
// whole window from the bottom up without flicker.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void fillRect(const Rect& r, Rgb colour) = 0;
    // An outline width pixels wide, inside r.
    virtual void frameRect(const Rect& r, Rgb colour, int width) = 0;
    // One line, clipped to r, at its top; a single '&' is not drawn and
    // underlines the next character, "&&" draws one '&'.
    virtual void drawText(const Rect& r, const std::string& text, const Font& font, Rgb colour,
                          TextAlign align) = 0;
    // A bitmap resource drawn opaque into r: unscaled when r has its size,
    // else scaled to fill r, blocky at whole factors.
    virtual void drawBitmap(const Rect& r, const std::string& resourceName) = 0;
};

// Whatever receives a window's messages. Called from inside the system's
// window procedure, which no exception may cross.
class WindowHandler {
  public:
    virtual std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                        std::intptr_t lParam) noexcept = 0;
    virtual void paint(Canvas& canvas) noexcept { (void)canvas; }

  protected:
    ~WindowHandler() = default;
};

enum class WindowKind {
    Hidden,  // the application window, which the library never shows
    Utility, // never shown, and a tool window, which has no task-bar entry
    Popup,   // top-level, no frame, no caption, no system menu
    Dialog,  // top-level, fixed single frame, caption with the icon, system menu
    Child    // visible inside its owner's client area; bounds relative to it
};

struct WindowParams {
    WindowKind kind = WindowKind::Hidden;
    std::string className;
    std::string caption;
    WindowId owner = 0;
    Rect bounds; // outer bounds, screen coordinates
    bool disabled = false;
    bool topmost = false; // applied every time the window is created
};

enum class ShowMode { Hide, ShowNoActivate, Show };

// Windows, the message queue, timers and the few system services the
// windows need (user32, gdi32, kernel32).
class Windows {
  public:
    virtual ~Windows() = default;

    virtual WindowId createWindow(const WindowParams& params, WindowHandler& handler) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    virtual bool windowExists(WindowId window) = 0;
    virtual void showWindow(WindowId window, ShowMode mode) = 0;
    // The show state the program was started with (a shortcut's "Run:
    // Minimized", a start hidden), which Windows gives the program's first
    // show instead of the show's own, is spent on window, which is left
    // hidden and in its normal state. Nothing happens where none was asked.
    virtual void spendStartShowState(WindowId window) = 0;
    virtual void setCaption(WindowId window, const std::string& caption) = 0;
    virtual std::string caption(WindowId window) = 0;
    virtual void bringToTop(WindowId window) = 0;
    virtual void setWindowBounds(WindowId window, const Rect& bounds) = 0;
    virtual Rect windowBounds(WindowId window) = 0;
    // The size of the window's client area, inside its frame.
    virtual Size clientSize(WindowId window) = 0;
    virtual void enableWindow(WindowId window, bool enable) = 0;
    virtual bool isWindowEnabled(WindowId window) = 0;
    // The visible, enabled window owned by owner that is nearest the top:
    // while the others are disabled, the one that takes input. 0 if none.
    virtual WindowId enabledOwnedWindow(WindowId owner) = 0;
    virtual void invalidate(WindowId window) = 0;
    virtual WindowId activeWindow() = 0;
    virtual void setActiveWindow(WindowId window) = 0;
    virtual bool setForegroundWindow(WindowId window) = 0;
    virtual std::intptr_t defWindowProc(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                        std::intptr_t lParam) = 0;
    virtual std::intptr_t sendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;

    virtual bool postMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    virtual void postQuitMessage(int exitCode) = 0;
    // Waits for the next message; false when it is the quit message.
    virtual bool getMessage(Message& msg) = 0;
    // Takes a waiting message without waiting; false when none waits.
    virtual bool peekMessage(Message& msg) = 0;
    virtual void dispatchMessage(const Message& msg) = 0;
    virtual std::uint32_t registerWindowMessage(const std::string& name) = 0;
    // Posts msg to the session's top-level windows, this program's too: the
    // unowned ones, visible or not, and the owned ones only while visible.
    virtual void broadcastMessage(std::uint32_t msg) = 0;
    // Lets msg reach window from programs of lower integrity too, which an
    // elevated copy's message filter otherwise drops.
    virtual void admitMessage(WindowId window, std::uint32_t msg) = 0;
    // The top-level window of that class and caption, of any program; 0 if none.
    virtual WindowId findWindow(const std::string& className, const std::string& caption) = 0;
    // Hands data, tagged with what it is, to window (of another program: the
    // system copies it across, msg::CopyData) and waits a while for its
    // answer, not at all for a program that hangs; true when window took it.
    // from is the window that hands it over.
    virtual bool sendData(WindowId window, WindowId from, std::uintptr_t tag,
                          std::span<const std::uint8_t> data) = 0;
    // Lets the program of window bring a window of its own to the front
    // (this one may, being the one the user just started).
    virtual void allowForeground(WindowId window) = 0;
    // Keeps a top-level window of this program out of screen captures and
    // shared screens, while it still shows on the monitor. Where Windows
    // cannot (before Windows 10 version 2004) the window stays as it is.
    virtual void keepOutOfCaptures(WindowId window) = 0;

    // A repeating timer posting msg::Timer to window; false when none is left.
    virtual bool setTimer(WindowId window, std::uintptr_t id, std::uint32_t milliseconds) = 0;
    virtual void killTimer(WindowId window, std::uintptr_t id) = 0;

    // Outer size of a top-level window of kind whose client area is client,
    // on a screen of dpi dots per inch.
    virtual Size frameSize(WindowKind kind, Size client, int dpi) = 0;
    // Dots per inch of the monitor the window is on; the system's for 0.
    virtual int windowDpi(WindowId window) = 0;
    // A system metric (sm::*) as it is on a screen of dpi dots per inch.
    virtual int systemMetric(int index, int dpi) = 0;
    // The monitors as they are now, the primary first.
    virtual std::vector<Monitor> monitors() = 0;
    // The monitor that holds most of window, or the nearest one to it.
    virtual Monitor monitorOfWindow(WindowId window) = 0;
    // The monitor that holds point, or the nearest one to it.
    virtual Monitor monitorAt(Point point) = 0;
    virtual Point cursorPos() = 0;
    virtual Rgb sysColor(int index) = 0;
    // Width and height of one line of text in font, on window's surface.
    virtual Size textExtent(WindowId window, const Font& font, const std::string& text) = 0;
    // Modal; returns the button chosen (id::Ok...).
    virtual int messageBox(WindowId owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags) = 0;
    // A shared icon from the program's resources, size pixels square (0: the
    // system's large-icon size); 0 when missing. It lives as long as the
    // backend.
    virtual std::uintptr_t loadIcon(const std::string& resourceName, int size) = 0;
    // The program file's full path in UTF-8, unlike the other texts here:
    // a folder named in any script comes through whole.
    virtual std::string moduleFileName() = 0;
    // What the program was started with after its own name, word by word
    // as Windows splits a command line (quotes group, and go).
    virtual std::vector<std::string> commandArguments() = 0;
    // Claims name in the user's session (a named mutex) for as long as this
    // process lives; false when another process, or an earlier claim, holds
    // it, also one of higher integrity that this one may not open. A name
    // "Local\<name>" lives in the session's namespace.
    virtual bool claimName(const std::string& name) = 0;
    [[noreturn]] virtual void exitProcess(int exitCode) = 0;
};

class Controls;
class Dialogs;
class Log;      // platform/log.h
class Presence; // platform/presence.h
class Registry; // platform/registry.h
class Shell;

class Platform {
  public:
    virtual ~Platform() = default;
    virtual Windows& windows() = 0;
    virtual Controls& controls() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Registry& registry() = 0;
    virtual Shell& shell() = 0;
    virtual Presence& presence() = 0;
    virtual Log& log() = 0;
};

// The backend in use; installed once by the entry point or by a test.
Platform& current();
void install(Platform* platform);
inline Windows& windows() {
    return current().windows();
}
inline Controls& controls() {
    return current().controls();
}
inline Dialogs& dialogs() {
    return current().dialogs();
}

} // namespace plat
