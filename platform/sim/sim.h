// A simulated Windows for tests: a virtual clock, one message queue, timers
// that fire as the clock moves, recorded system calls, fixed font metrics,
// fault injection and a scripted user.
//
// Time moves only when a test says so: either directly (advance), or from a
// script that a waiting message loop plays step by step. A loop that waits
// with nothing queued, no timer due and no step left gets the quit message,
// so Application::Run ends when the script does.
#pragma once

#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/sim/controls.h"
#include "platform/sim/dialogs.h"
#include "platform/sim/log.h"
#include "platform/sim/presence.h"
#include "platform/sim/registry.h"
#include "platform/sim/shell.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plat::sim {

struct MessageBoxCall {
    WindowId owner;
    std::string text;
    std::string caption;
    std::uint32_t flags;
    WindowId window; // the box's own window, while it is open
};

// One drawing operation, recorded by paint().
struct DrawOp {
    enum Kind { Fill, Frame, Text, Bitmap } kind;
    Rect rect;
    Rgb colour = 0;
    std::string text; // the text, or the bitmap's resource name (drawn into rect)
    Font font;
    TextAlign align = taLeft;
    int lineWidth = 0; // of a frame
};

// How a top-level window is put on the screen when it is shown.
enum class WindowState { Normal, Minimised, Maximised };

// The show state a program's starter may ask for (STARTUPINFO's wShowWindow,
// with STARTF_USESHOWWINDOW): a shortcut's "Run: Normal window",
// "Minimized" or "Maximized", or a start hidden.
enum class StartShow { Normal, Minimised, Maximised, Hidden };

struct SimWindow {
    WindowParams params;
    WindowHandler* handler = nullptr;
    bool visible = false;
    WindowState state = WindowState::Normal; // kept while hidden
    bool enabled = true;
    bool destroying = false;  // between its WM_DESTROY and its end
    std::uint64_t zOrder = 0; // larger is nearer the top of its band
    // Out of screen captures and shared screens.
    bool keptOutOfCaptures = false;
};

// A monitor of those bounds, its work area less a task bar along its
// bottom edge.
Monitor monitorOf(const Rect& bounds, int dpi = DefaultDpi, bool primary = false);

class SimWindows final : public Windows {
  public:
    WindowId createWindow(const WindowParams& params, WindowHandler& handler) override;
    void destroyWindow(WindowId window) override;
    bool windowExists(WindowId window) override;
    void showWindow(WindowId window, ShowMode mode) override;
    void spendStartShowState(WindowId window) override;
    void setCaption(WindowId window, const std::string& caption) override;
    void bringToTop(WindowId window) override;
    void setWindowBounds(WindowId window, const Rect& bounds) override;
    Rect windowBounds(WindowId window) override;
    Size clientSize(WindowId window) override;
    void enableWindow(WindowId window, bool enable) override;
    bool isWindowEnabled(WindowId window) override;
    std::string caption(WindowId window) override { return at(window).params.caption; }
    WindowId enabledOwnedWindow(WindowId owner) override;
    void invalidate(WindowId window) override;
    WindowId activeWindow() override { return active_; }
    void setActiveWindow(WindowId window) override;
    bool setForegroundWindow(WindowId window) override;
    std::intptr_t defWindowProc(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    std::intptr_t sendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool postMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void postQuitMessage(int exitCode) override;
    bool getMessage(Message& msg) override;
    bool peekMessage(Message& msg) override;
    void dispatchMessage(const Message& msg) override;
    std::uint32_t registerWindowMessage(const std::string& name) override;
    void broadcastMessage(std::uint32_t msg) override;
    void admitMessage(WindowId window, std::uint32_t msg) override;
    WindowId findWindow(const std::string& className, const std::string& caption) override;
    // From another program, and so filtered when this one is elevated; the
    // receiver sees a copy that lives as long as the message.
    bool sendData(WindowId window, WindowId from, std::uintptr_t tag,
                  std::span<const std::uint8_t> data) override;
    void allowForeground(WindowId window) override { foregroundAllowed.push_back(window); }
    void keepOutOfCaptures(WindowId window) override;
    bool setTimer(WindowId window, std::uintptr_t id, std::uint32_t milliseconds) override;
    void killTimer(WindowId window, std::uintptr_t id) override;
    Size frameSize(WindowKind kind, Size client, int dpi) override;
    int windowDpi(WindowId window) override;
    int systemMetric(int index, int dpi) override;
    std::vector<Monitor> monitors() override { return displays; }
    Monitor monitorOfWindow(WindowId window) override;
    Monitor monitorAt(Point point) override;
    Point cursorPos() override { return cursor; }
    Rgb sysColor(int index) override;
    Size textExtent(WindowId window, const Font& font, const std::string& text) override;
    int messageBox(WindowId owner, const std::string& text, const std::string& caption,
                   std::uint32_t flags) override;
    std::uintptr_t loadIcon(const std::string& resourceName, int size) override;
    std::string moduleFileName() override { return moduleFile; }
    std::vector<std::string> commandArguments() override { return arguments; }
    bool claimName(const std::string& name) override {
        return deniedNames.count(name) == 0 && claimed.insert(name).second;
    }
    [[noreturn]] void exitProcess(int exitCode) override;

    // --- the system's own windows and controls ---

    // The system's own window procedure, for its own windows.
    static WindowHandler& systemHandler();
    // Messages to window go to handler from now on, as to a subclassed
    // control.
    void subclass(WindowId window, WindowHandler& handler);

    // --- the test's side ---

    std::uint64_t now() const { return now_; }
    // Moves the clock, dispatching every message and tick that falls due.
    void advance(std::uint64_t milliseconds);
    // Dispatches what is queued now, without moving the clock.
    void pump() { advance(0); }
    // Steps a waiting message loop plays, in order.
    void then(std::function<void()> step) { script_.push_back(std::move(step)); }
    void thenWait(std::uint64_t milliseconds);
    // Windows ending the session: every top-level window is asked, then told.
    void endSession();
    // Draws a window as the screen would show it.
    std::vector<DrawOp> paint(WindowId window);

    const SimWindow* find(WindowId window) const;
    std::vector<WindowId> topLevelWindows() const;
    bool isWindowVisible(WindowId window) const;
    bool isTopmost(WindowId window);
    WindowId windowOwner(WindowId window);
    std::size_t timerCount() const { return timers_.size(); }
    std::size_t windowCount() const { return windows_.size(); }

    // The monitors, the primary first and at the origin, as Windows lays
    // them out; a test may set them as it likes before the program runs.
    std::vector<Monitor> displays{monitorOf({0, 0, 1024, 768}, DefaultDpi, true)};
    // The displays change while the program runs: the monitors become
    // these, and msg::DisplayChange is sent as Windows sends it. Windows
    // moves none of the program's windows for it.
    void changeDisplays(std::vector<Monitor> monitors);
    // Every monitor and the system at dpi dots per inch.
    void setDpi(int value);
    // Asked for by the program's starter; none: as from a plain start.
    std::optional<StartShow> startShow;
    Point cursor{0, 0};
    std::string moduleFile = "C:\\Program Files\\Blinkora\\Blinkora.exe";
    // What the program was started with after its name.
    std::vector<std::string> arguments;
    // Fixed metrics: every character is charWidth wide, whatever the font.
    int charWidth = 10;
    std::function<Size(const Font&, const std::string&)> measure;
    bool noTimersLeft = false;
    // The names claimed in the session, by this program or by another.
    std::set<std::string> claimed;
    // Held by a copy of higher integrity: opening them is denied.
    std::set<std::string> deniedNames;
    std::vector<std::uint32_t> broadcasts;
    // This program runs elevated: a registered message broadcast by another
    // program, or data it hands over, reaches a window of it only where
    // admitted.
    bool elevated = false;
    std::set<std::pair<WindowId, std::uint32_t>> admitted;
    std::vector<WindowId> foregroundAllowed;
    // The windows a broadcast of msg from another program reaches, as
    // Windows documents them.
    std::vector<WindowId> broadcastTargets(std::uint32_t msg) const;
    // (resource name, size) -> handle; size 0 is the large-icon size.
    std::map<std::pair<std::string, int>, std::uintptr_t> icons;
    std::vector<MessageBoxCall> messageBoxes;
    // Runs while a message box is open (it may move the clock); id::Ok after.
    std::function<void(const MessageBoxCall&)> onMessageBox;
    // Told when a window is brought to the front (the presence's hooks).
    std::function<void()> onForegroundChange;
    // The process ends for good: the test takes its last look here. The
    // test's own process ends with it, so a test that ends the program runs
    // it in a death test, and this look must end that child itself.
    std::function<void(int exitCode)> onExit;

  private:
    struct Timer {
        WindowId window;
        std::uintptr_t id;
        std::uint32_t interval;
        std::uint64_t due;
        std::uint64_t order;
    };

    SimWindow& at(WindowId window);
    // Shows window as the program's starter asked, instead of as told.
    void showAsStarted(WindowId window);
    // A window's children, or the top-level windows it owns.
    enum class Tie { Child, Owned };
    std::vector<WindowId> windowsOf(WindowId window, Tie tie) const;
    bool canDestroy(WindowId window) const;
    void sendDestroy(WindowId window);
    void endWindow(WindowId window);
    bool takeDueTimer(Message& msg);
    std::optional<std::uint64_t> nextDue() const;

    std::map<WindowId, SimWindow> windows_;
    WindowId nextId_ = 0x100;
    std::uint64_t nextZ_ = 1;
    WindowId active_ = 0;
    std::deque<Message> queue_;
    bool quitPosted_ = false;
    std::vector<Timer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::uint64_t now_ = 0;
    std::optional<std::uint64_t> waitUntil_;
    std::deque<std::function<void()>> script_;
    std::map<std::string, std::uint32_t> registeredMessages_;
    bool startShowSpent_ = false;
    // The system's, fixed at sign-in: the primary's then.
    int systemDpi_ = DefaultDpi;
};

// A window of the system's own (a message box, a common dialog) for as long
// as it is open: owned by owner, shown on top and active.
class SystemWindow {
  public:
    SystemWindow(SimWindows& windows, WindowId owner);
    ~SystemWindow();
    SystemWindow(const SystemWindow&) = delete;
    SystemWindow& operator=(const SystemWindow&) = delete;
    WindowId id() const { return id_; }

  private:
    SimWindows& windows_;
    WindowId id_;
};

class SimPlatform final : public Platform {
  public:
    SimPlatform() { install(this); }
    ~SimPlatform() override { install(nullptr); }
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    Windows& windows() override { return win; }
    Controls& controls() override { return ctl; }
    Dialogs& dialogs() override { return dlg; }
    Log& log() override { return journal; }
    Registry& registry() override { return reg; }
    Shell& shell() override { return tray; }
    Presence& presence() override { return user; }

    SimWindows win;
    SimControls ctl{win};
    SimDialogs dlg{win};
    SimRegistry reg;
    SimShell tray{win};
    SimPresence user{win};
    SimLogSystem logSystem;
    Log journal{logSystem};
};

} // namespace plat::sim
