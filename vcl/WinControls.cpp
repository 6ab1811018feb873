#include "vcl/WinControls.h"

#include "platform/messages.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vcl {

namespace {

std::map<plat::WindowId, TWinControl*>& registry() {
    static std::map<plat::WindowId, TWinControl*> controls;
    return controls;
}

std::vector<TWinControl*> WinControlsOf(TForm& form) {
    std::vector<TWinControl*> controls;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(form.Components(i));
            control && control->Parent() == &form)
            controls.push_back(control);
    return controls;
}

// The controls that Tab visits, in tab order.
std::vector<TWinControl*> TabList(TForm& form) {
    std::vector<TWinControl*> list = WinControlsOf(form);
    std::erase_if(list, [](TWinControl* c) { return !c->TabStop || !c->CanFocus(); });
    std::stable_sort(list.begin(), list.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    return list;
}

bool DialogKey(TForm& form, TWinControl& focused, int key) {
    plat::Controls& ctl = plat::controls();
    if (key == plat::vk::Tab) {
        if (ctl.keyDown(plat::vk::Alt) || ctl.keyDown(plat::vk::Control))
            return false;
        SelectNext(form, &focused, !ctl.keyDown(plat::vk::Shift));
        return true;
    }
    if (key == plat::vk::Escape || key == plat::vk::Return) {
        for (TWinControl* control : WinControlsOf(form))
            if (control->CanFocus() && control->DialogKey(key))
                return true;
    }
    return false;
}

bool Accelerator(TForm& form, char key) {
    for (TWinControl* control : WinControlsOf(form))
        if (control->CanFocus() && control->DialogChar(key))
            return true;
    return false;
}

} // namespace

TWinControl::TWinControl(TForm* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    if (Parent()->ActiveControl == this)
        Parent()->ActiveControl = nullptr;
    if (FHandle != 0)
        plat::windows().destroyWindow(FHandle);
}

void TWinControl::CreateControl(plat::ControlKind kind, const std::string& text) {
    plat::ControlParams params;
    params.kind = kind;
    params.parent = Parent()->Handle();
    params.bounds = WindowBounds();
    params.text = text;
    params.font = ControlFont().Typeface();
    Register(plat::controls().createControl(params, *this));
    FSystemControl = true;
}

TFont TWinControl::ControlFont() const {
    return Parent()->Font;
}

void TWinControl::UpdateFont() {
    if (FSystemControl)
        plat::controls().setFont(FHandle, ControlFont().Typeface());
}

void TWinControl::CreateCustom(const std::string& className) {
    plat::WindowParams params;
    params.kind = plat::WindowKind::Child;
    params.className = className;
    params.owner = Parent()->Handle();
    params.bounds = WindowBounds();
    Register(plat::windows().createWindow(params, *this));
}

void TWinControl::Register(plat::WindowId window) {
    if (window == 0)
        throw EOutOfResources("Error creating window");
    FHandle = window;
    registry()[window] = this;
}

void TWinControl::SetBounds(const plat::Rect& bounds) {
    TControl::SetBounds(bounds);
    if (FHandle != 0)
        plat::windows().setWindowBounds(FHandle, WindowBounds());
}

bool TWinControl::CanFocus() {
    return FHandle != 0 && Visible() && plat::windows().isWindowEnabled(FHandle);
}

bool TWinControl::Focused() {
    return FHandle != 0 && plat::controls().focus() == FHandle;
}

void TWinControl::SetFocus() {
    plat::controls().setFocus(FHandle);
}

std::intptr_t TWinControl::HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                               std::uintptr_t wParam, std::intptr_t lParam) {
    // The control learns its window only once creation is over.
    if (FHandle == 0)
        return plat::windows().defWindowProc(window, msg, wParam, lParam);
    if (msg == plat::msg::NcDestroy) {
        // The window's last message, also when it goes with its form's:
        // the control forgets it.
        const std::intptr_t result = Default(msg, wParam, lParam);
        registry().erase(FHandle);
        FHandle = 0;
        return result;
    }
    return WndProc(msg, wParam, lParam);
}

std::intptr_t TWinControl::WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (msg) {
    case plat::msg::SetFocus:
        Parent()->ActiveControl = this;
        break;
    case plat::msg::KillFocus: {
        const std::intptr_t result = Default(msg, wParam, lParam);
        DoExit();
        return result;
    }
    case CN_COMMAND:
        Command(plat::HiWord(wParam));
        return 0;
    default:
        break;
    }
    return Default(msg, wParam, lParam);
}

std::intptr_t TWinControl::Default(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    return plat::controls().callDefault(FHandle, msg, wParam, lParam);
}

TWinControl* FindControl(plat::WindowId window) {
    auto it = registry().find(window);
    return it == registry().end() ? nullptr : it->second;
}

void UpdateControlFonts(TForm& form) {
    for (TWinControl* control : WinControlsOf(form))
        control->UpdateFont();
}

void SelectFirst(TForm& form) {
    std::vector<TWinControl*> list = TabList(form);
    if (!list.empty())
        list.front()->SetFocus();
}

void SelectNext(TForm& form, TWinControl* current, bool forward) {
    std::vector<TWinControl*> list = TabList(form);
    if (list.empty())
        return;
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    const auto at = std::find(list.begin(), list.end(), current) - list.begin();
    std::ptrdiff_t next = forward ? 0 : n - 1;
    if (at < n)
        next = (at + (forward ? 1 : n - 1)) % n;
    list[static_cast<std::size_t>(next)]->SetFocus();
}

bool HandleDialogMessage(const plat::Message& msg) {
    if (msg.msg != plat::msg::KeyDown && msg.msg != plat::msg::Char &&
        msg.msg != plat::msg::SysChar)
        return false;
    TWinControl* control = FindControl(msg.window);
    if (!control)
        return false;
    TForm& form = *control->Parent();
    if (msg.msg == plat::msg::KeyDown)
        return DialogKey(form, *control, static_cast<int>(msg.wParam));
    if (msg.msg == plat::msg::Char && control->WantsChars())
        return false;
    // The character is a UTF-16 unit; access keys are ASCII letters.
    return msg.wParam < 0x80 && Accelerator(form, static_cast<char>(msg.wParam));
}

} // namespace vcl
