#include "platform/sim/sim.h"
#include "platform/sim/text.h"

#include "platform/messages.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace plat::sim {

namespace {

class RecordingCanvas final : public Canvas {
  public:
    explicit RecordingCanvas(std::vector<DrawOp>& ops) : ops_(ops) {}
    void fillRect(const Rect& r, Rgb colour) override {
        ops_.push_back({DrawOp::Fill, r, colour, {}, {}, taLeft});
    }
    void frameRect(const Rect& r, Rgb colour, int width) override {
        ops_.push_back({DrawOp::Frame, r, colour, {}, {}, taLeft, width});
    }
    void drawText(const Rect& r, const std::string& text, const Font& font, Rgb colour,
                  TextAlign align) override {
        ops_.push_back({DrawOp::Text, r, colour, text, font, align});
    }
    void drawBitmap(const Rect& r, const std::string& resourceName) override {
        ops_.push_back({DrawOp::Bitmap, r, 0, resourceName, {}, taLeft});
    }

  private:
    std::vector<DrawOp>& ops_;
};

// A window agrees to be made, and a top-level one to end the session,
// unless told otherwise.
std::intptr_t defaultAnswer(std::uint32_t msg) {
    return msg == msg::NcCreate || msg == msg::QueryEndSession ? 1 : 0;
}

} // namespace

SimWindow& SimWindows::at(WindowId window) {
    auto it = windows_.find(window);
    if (it == windows_.end())
        throw std::logic_error("no such window");
    return it->second;
}

const SimWindow* SimWindows::find(WindowId window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId SimWindows::createWindow(const WindowParams& params, WindowHandler& handler) {
    WindowId id = nextId_++;
    SimWindow& w = windows_[id];
    w.params = params;
    w.handler = &handler;
    w.enabled = !params.disabled;
    w.visible = params.kind == WindowKind::Child;
    w.zOrder = nextZ_++;
    if (handler.handleMessage(id, msg::NcCreate, 0, 0) == 0) {
        endWindow(id);
        return 0;
    }
    return id;
}

std::vector<WindowId> SimWindows::windowsOf(WindowId window, Tie tie) const {
    std::vector<WindowId> found;
    for (const auto& [id, w] : windows_)
        if (w.params.owner == window && (w.params.kind == WindowKind::Child) == (tie == Tie::Child))
            found.push_back(id);
    return found;
}

// As Win32 does: the windows it owns go first; then the window and its
// children hear WM_DESTROY from the top down and WM_NCDESTROY from the
// bottom up.
void SimWindows::destroyWindow(WindowId window) {
    if (!canDestroy(window))
        return;
    for (WindowId owned : windowsOf(window, Tie::Owned))
        destroyWindow(owned);
    // Unless one of those took it with them.
    if (!canDestroy(window))
        return;
    sendDestroy(window);
    endWindow(window);
}

bool SimWindows::canDestroy(WindowId window) const {
    const SimWindow* w = find(window);
    return w && !w->destroying;
}

void SimWindows::sendDestroy(WindowId window) {
    const auto it = windows_.find(window);
    if (it == windows_.end() || it->second.destroying)
        return;
    it->second.destroying = true;
    it->second.handler->handleMessage(window, msg::Destroy, 0, 0);
    for (WindowId child : windowsOf(window, Tie::Child))
        sendDestroy(child);
}

void SimWindows::endWindow(WindowId window) {
    for (WindowId child : windowsOf(window, Tie::Child))
        endWindow(child);
    const auto it = windows_.find(window);
    if (it == windows_.end())
        return;
    it->second.destroying = true;
    it->second.handler->handleMessage(window, msg::NcDestroy, 0, 0);
    windows_.erase(window);
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
    std::erase_if(queue_, [&](const Message& m) { return m.window == window; });
    if (active_ == window)
        active_ = 0;
}

bool SimWindows::windowExists(WindowId window) {
    return windows_.count(window) != 0;
}

void SimWindows::showWindow(WindowId window, ShowMode mode) {
    // The program's first show takes the state its starter asked for
    // instead of its own command. Windows picks that show by a guess at the
    // main window; here it is the first show of any window, so that a test
    // sees every window such a state could land on.
    if (mode != ShowMode::Hide && startShow && !startShowSpent_) {
        startShowSpent_ = true;
        showAsStarted(window);
        return;
    }
    SimWindow& w = at(window);
    w.visible = mode != ShowMode::Hide;
    if (w.visible)
        w.state = WindowState::Normal; // either show restores
    if (mode == ShowMode::Show && w.enabled)
        active_ = window;
    if (mode == ShowMode::Hide && active_ == window)
        active_ = 0;
}

void SimWindows::showAsStarted(WindowId window) {
    SimWindow& w = at(window);
    const StartShow asked = *startShow;
    w.visible = asked != StartShow::Hidden;
    if (asked == StartShow::Minimised)
        w.state = WindowState::Minimised;
    else if (asked == StartShow::Maximised)
        w.state = WindowState::Maximised;
    else if (w.visible)
        w.state = WindowState::Normal;
    // A shortcut's "Minimized" leaves the active window as it is.
    if ((asked == StartShow::Normal || asked == StartShow::Maximised) && w.enabled)
        active_ = window;
    if (!w.visible && active_ == window)
        active_ = 0;
}

void SimWindows::spendStartShowState(WindowId window) {
    if (!startShow)
        return;
    // What the backend's spending leaves: the state taken, and the window
    // hidden in its normal state.
    startShowSpent_ = true;
    SimWindow& w = at(window);
    w.visible = false;
    w.state = WindowState::Normal;
    if (active_ == window)
        active_ = 0;
}

void SimWindows::setCaption(WindowId window, const std::string& caption) {
    at(window).params.caption = caption;
}

bool SimWindows::isWindowVisible(WindowId window) const {
    const SimWindow* w = find(window);
    return w && w->visible;
}

void SimWindows::bringToTop(WindowId window) {
    at(window).zOrder = nextZ_++;
}

void SimWindows::setWindowBounds(WindowId window, const Rect& bounds) {
    at(window).params.bounds = bounds;
}

Rect SimWindows::windowBounds(WindowId window) {
    return at(window).params.bounds;
}

Size SimWindows::clientSize(WindowId window) {
    const SimWindow& w = at(window);
    const Size frame = frameSize(w.params.kind, {0, 0}, windowDpi(window));
    return {std::max(0, w.params.bounds.width - frame.width),
            std::max(0, w.params.bounds.height - frame.height)};
}

void SimWindows::enableWindow(WindowId window, bool enable) {
    at(window).enabled = enable;
}

bool SimWindows::isWindowEnabled(WindowId window) {
    const SimWindow* w = find(window);
    return w && w->enabled;
}

bool SimWindows::isTopmost(WindowId window) {
    return at(window).params.topmost;
}

void SimWindows::keepOutOfCaptures(WindowId window) {
    // As Windows 10 version 2004 on: only a top-level window can be.
    SimWindow& w = at(window);
    if (w.params.kind != WindowKind::Child)
        w.keptOutOfCaptures = true;
}

WindowId SimWindows::windowOwner(WindowId window) {
    return at(window).params.owner;
}

WindowId SimWindows::enabledOwnedWindow(WindowId owner) {
    // Nearest the top: the topmost band first, then the later raised.
    const auto above = [](const SimWindow& a, const SimWindow& b) {
        return a.params.topmost != b.params.topmost ? a.params.topmost : a.zOrder > b.zOrder;
    };
    WindowId found = 0;
    for (const auto& [id, w] : windows_) {
        if (w.params.kind == WindowKind::Child || w.params.owner != owner || !w.visible ||
            !w.enabled)
            continue;
        if (found == 0 || above(w, windows_.at(found)))
            found = id;
    }
    return found;
}

void SimWindows::invalidate(WindowId window) {
    at(window);
}

void SimWindows::setActiveWindow(WindowId window) {
    if (window == 0 || isWindowEnabled(window))
        active_ = window;
}

bool SimWindows::setForegroundWindow(WindowId window) {
    if (!windowExists(window))
        return false;
    active_ = window;
    if (onForegroundChange)
        onForegroundChange();
    return true;
}

std::intptr_t SimWindows::defWindowProc(WindowId, std::uint32_t msg, std::uintptr_t,
                                        std::intptr_t) {
    return defaultAnswer(msg);
}

std::intptr_t SimWindows::sendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    const SimWindow* w = find(window);
    return w ? w->handler->handleMessage(window, msg, wParam, lParam) : 0;
}

bool SimWindows::postMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    if (window != 0 && !windowExists(window))
        return false;
    queue_.push_back({window, msg, wParam, lParam});
    return true;
}

void SimWindows::postQuitMessage(int) {
    quitPosted_ = true;
}

bool SimWindows::takeDueTimer(Message& msg) {
    auto due = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (due == timers_.end() || due->due > now_)
        return false;
    due->due = now_ + due->interval;
    msg = {due->window, msg::Timer, due->id, 0};
    return true;
}

std::optional<std::uint64_t> SimWindows::nextDue() const {
    std::optional<std::uint64_t> next;
    for (const Timer& t : timers_)
        if (!next || t.due < *next)
            next = t.due;
    return next;
}

bool SimWindows::peekMessage(Message& msg) {
    if (!queue_.empty()) {
        msg = queue_.front();
        queue_.pop_front();
        return true;
    }
    if (quitPosted_) {
        quitPosted_ = false;
        msg = {0, msg::Quit, 0, 0};
        return true;
    }
    return takeDueTimer(msg);
}

bool SimWindows::getMessage(Message& msg) {
    for (;;) {
        if (peekMessage(msg))
            return msg.msg != msg::Quit;
        if (waitUntil_) {
            auto next = nextDue();
            if (next && *next <= *waitUntil_) {
                now_ = std::max(now_, *next);
                continue;
            }
            now_ = *waitUntil_;
            waitUntil_.reset();
        }
        if (script_.empty()) {
            // Nothing will ever happen again: the user has gone home.
            msg = {0, msg::Quit, 0, 0};
            return false;
        }
        auto step = std::move(script_.front());
        script_.pop_front();
        step();
    }
}

void SimWindows::thenWait(std::uint64_t milliseconds) {
    then([this, milliseconds] { waitUntil_ = now_ + milliseconds; });
}

void SimWindows::dispatchMessage(const Message& msg) {
    if (const SimWindow* w = find(msg.window))
        w->handler->handleMessage(msg.window, msg.msg, msg.wParam, msg.lParam);
}

void SimWindows::advance(std::uint64_t milliseconds) {
    const std::uint64_t target = now_ + milliseconds;
    for (;;) {
        Message msg;
        if (!queue_.empty()) {
            msg = queue_.front();
            queue_.pop_front();
            dispatchMessage(msg);
        } else if (takeDueTimer(msg)) {
            dispatchMessage(msg);
        } else if (auto next = nextDue(); next && *next <= target) {
            now_ = std::max(now_, *next);
        } else {
            now_ = std::max(now_, target);
            return;
        }
    }
}

std::uint32_t SimWindows::registerWindowMessage(const std::string& name) {
    auto [it, added] = registeredMessages_.try_emplace(
        name, msg::FirstRegistered + static_cast<std::uint32_t>(registeredMessages_.size()));
    return it->second;
}

void SimWindows::broadcastMessage(std::uint32_t msg) {
    broadcasts.push_back(msg);
    for (WindowId window : broadcastTargets(msg))
        postMessage(window, msg, 0, 0);
}

std::vector<WindowId> SimWindows::broadcastTargets(std::uint32_t msg) const {
    std::vector<WindowId> targets;
    for (WindowId window : topLevelWindows()) {
        const SimWindow& w = windows_.at(window);
        if (w.params.owner != 0 && !w.visible)
            continue;
        if (elevated && msg >= msg::FirstRegistered && admitted.count({window, msg}) == 0)
            continue;
        targets.push_back(window);
    }
    return targets;
}

void SimWindows::admitMessage(WindowId window, std::uint32_t msg) {
    if (windowExists(window))
        admitted.insert({window, msg});
}

WindowId SimWindows::findWindow(const std::string& className, const std::string& caption) {
    for (WindowId window : topLevelWindows()) {
        const SimWindow& w = windows_.at(window);
        if (windowExists(window) && w.params.className == className && w.params.caption == caption)
            return window;
    }
    return 0;
}

bool SimWindows::sendData(WindowId window, WindowId from, std::uintptr_t tag,
                          std::span<const std::uint8_t> data) {
    if (!windowExists(window) || (elevated && admitted.count({window, msg::CopyData}) == 0))
        return false;
    const std::vector<std::uint8_t> copy(data.begin(), data.end());
    CopyData received{tag, copy};
    return sendMessage(window, msg::CopyData, from, reinterpret_cast<std::intptr_t>(&received)) !=
           0;
}

bool SimWindows::setTimer(WindowId window, std::uintptr_t id, std::uint32_t milliseconds) {
    if (noTimersLeft || !windowExists(window))
        return false;
    killTimer(window, id);
    timers_.push_back({window, id, milliseconds, now_ + milliseconds, timerOrder_++});
    return true;
}

void SimWindows::killTimer(WindowId window, std::uintptr_t id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
}

namespace {
int scaled(int pixels, int dpi) {
    return (pixels * dpi + DefaultDpi / 2) / DefaultDpi;
}
} // namespace

Size SimWindows::frameSize(WindowKind kind, Size client, int dpi) {
    // A dialog frame at 96 dots per inch: 3-pixel borders and a 19-pixel
    // caption bar.
    if (kind == WindowKind::Dialog)
        return {client.width + scaled(6, dpi), client.height + scaled(25, dpi)};
    return client;
}

Monitor monitorOf(const Rect& bounds, int dpi, bool primary) {
    constexpr int TaskBar = 40;
    return {bounds,
            {bounds.left, bounds.top, bounds.width, std::max(0, bounds.height - TaskBar)},
            dpi,
            primary};
}

namespace {

long long overlap(const Rect& a, const Rect& b) {
    const long long width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// How far a point lies outside a rectangle, squared; 0 inside.
long long distance(const Rect& r, Point p) {
    const long long dx = std::max({r.left - p.x, 0, p.x - (r.left + r.width - 1)});
    const long long dy = std::max({r.top - p.y, 0, p.y - (r.top + r.height - 1)});
    return dx * dx + dy * dy;
}

} // namespace

Monitor SimWindows::monitorOfWindow(WindowId window) {
    WindowId top = window;
    while (at(top).params.kind == WindowKind::Child)
        top = at(top).params.owner;
    const Rect bounds = at(top).params.bounds;
    // As MonitorFromWindow: the one with most of it, else the nearest.
    const auto most =
        std::max_element(displays.begin(), displays.end(), [&](const Monitor& a, const Monitor& b) {
            return overlap(a.bounds, bounds) < overlap(b.bounds, bounds);
        });
    if (most != displays.end() && overlap(most->bounds, bounds) > 0)
        return *most;
    return monitorAt({bounds.left + bounds.width / 2, bounds.top + bounds.height / 2});
}

Monitor SimWindows::monitorAt(Point point) {
    return *std::min_element(displays.begin(), displays.end(),
                             [&](const Monitor& a, const Monitor& b) {
                                 return distance(a.bounds, point) < distance(b.bounds, point);
                             });
}

int SimWindows::windowDpi(WindowId window) {
    return window == 0 ? systemDpi_ : monitorOfWindow(window).dpi;
}

void SimWindows::setDpi(int value) {
    systemDpi_ = value;
    for (Monitor& monitor : displays)
        monitor.dpi = value;
}

void SimWindows::changeDisplays(std::vector<Monitor> monitors) {
    displays = std::move(monitors);
    for (WindowId window : broadcastTargets(msg::DisplayChange))
        if (windowExists(window))
            sendMessage(window, msg::DisplayChange, 32, 0);
}

int SimWindows::systemMetric(int index, int dpi) {
    if (index == sm::SmallIconWidth)
        return scaled(16, dpi);
    throw std::logic_error("no such metric in the simulation");
}

Rgb SimWindows::sysColor(int index) {
    switch (index) {
    case color::ButtonFace:
        return 0x00F0F0F0;
    case color::WindowText:
        return 0x00000000;
    default:
        return 0x00C0C0C0;
    }
}

Size SimWindows::textExtent(WindowId, const Font& font, const std::string& text) {
    if (measure)
        return measure(font, text);
    return {static_cast<int>(characterCount(text)) * charWidth,
            font.height < 0 ? -font.height : font.height};
}

int SimWindows::messageBox(WindowId owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags) {
    const SystemWindow box(*this, owner);
    // A copy: a report opened inside this one adds to the list.
    const MessageBoxCall call{owner, text, caption, flags, box.id()};
    messageBoxes.push_back(call);
    if (onMessageBox)
        onMessageBox(call);
    return id::Ok;
}

std::uintptr_t SimWindows::loadIcon(const std::string& resourceName, int size) {
    auto [it, added] = icons.try_emplace({resourceName, size}, 0x1000 + icons.size());
    return it->second;
}

void SimWindows::exitProcess(int exitCode) {
    if (onExit)
        onExit(exitCode);
    // Nothing may run on as if the process had not ended.
    std::abort();
}

WindowHandler& SimWindows::systemHandler() {
    class SystemHandler final : public WindowHandler {
      public:
        std::intptr_t handleMessage(WindowId, std::uint32_t msg, std::uintptr_t,
                                    std::intptr_t) noexcept override {
            return defaultAnswer(msg);
        }
    };
    static SystemHandler handler;
    return handler;
}

void SimWindows::subclass(WindowId window, WindowHandler& handler) {
    at(window).handler = &handler;
}

SystemWindow::SystemWindow(SimWindows& windows, WindowId owner) : windows_(windows) {
    WindowParams params;
    params.kind = WindowKind::Dialog;
    params.className = "#32770";
    params.owner = owner;
    id_ = windows_.createWindow(params, windows_.systemHandler());
    windows_.showWindow(id_, ShowMode::Show);
}

SystemWindow::~SystemWindow() {
    windows_.destroyWindow(id_);
}

void SimWindows::endSession() {
    std::vector<WindowId> all = topLevelWindows();
    for (WindowId w : all)
        if (windowExists(w) && sendMessage(w, msg::QueryEndSession, 0, 0) == 0)
            return;
    for (WindowId w : all)
        if (windowExists(w))
            sendMessage(w, msg::EndSession, 1, 0);
}

std::vector<WindowId> SimWindows::topLevelWindows() const {
    std::vector<WindowId> all;
    for (const auto& [id, w] : windows_)
        if (w.params.kind != WindowKind::Child)
            all.push_back(id);
    return all;
}

std::vector<DrawOp> SimWindows::paint(WindowId window) {
    std::vector<DrawOp> ops;
    RecordingCanvas canvas(ops);
    at(window).handler->paint(canvas);
    return ops;
}

} // namespace plat::sim
