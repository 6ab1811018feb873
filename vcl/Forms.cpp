#include "vcl/Forms.h"

#include "platform/log.h"
#include "platform/messages.h"
#include "platform/presence.h"
#include "vcl/WinControls.h"

#include <algorithm>
#include <utility>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// Posted by Release; the form is destroyed when it is handled.
constexpr std::uint32_t CM_RELEASE = 0xB021;

} // namespace

// --- TForm ---

// Laid out for the monitor the program's windows start on, the one its own
// hidden window is on.
TForm::TForm(TComponent* AOwner)
    : TComponent(AOwner),
      FCurrentPPI(plat::windows().windowDpi(Application ? Application->Handle() : 0)) {
    if (Application)
        Application->Forms.push_back(this);
}

TForm::~TForm() {
    DestroyHandle();
    FreeComponents([](TComponent* c) { return dynamic_cast<TControl*>(c) != nullptr; });
    FreeComponents([](TComponent*) { return true; });
    if (Application)
        std::erase(Application->Forms, this);
}

void TForm::AfterConstruction() {
    if (OnCreate)
        Guarded([&] { OnCreate(this); });
}

void TForm::BeforeDestruction() {
    Hide();
    if (OnDestroy)
        Guarded([&] { OnDestroy(this); });
}

plat::WindowId TForm::Handle() {
    if (FHandle == 0) {
        plat::WindowParams params;
        params.kind = FBorderStyle == bsNone ? plat::WindowKind::Popup : plat::WindowKind::Dialog;
        params.className = FClassName;
        params.caption = FCaption;
        params.owner = Application ? Application->Handle() : 0;
        params.bounds = FBounds;
        params.disabled = !FEnabled;
        params.topmost = FFormStyle == fsStayOnTop;
        FHandle = plat::windows().createWindow(params, *this);
        if (FHandle == 0)
            throw EOutOfResources("Error creating window");
        // Before it is first shown, so that no capture has it even once.
        if (FKeepOutOfCaptures)
            plat::windows().keepOutOfCaptures(FHandle);
    }
    return FHandle;
}

void TForm::DestroyHandle() {
    if (FHandle != 0)
        plat::windows().destroyWindow(FHandle);
    FHandle = 0;
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::BringToFront() {
    if (FVisible)
        plat::windows().bringToTop(Handle());
}

void TForm::SetVisible(bool value) {
    if (value == FVisible)
        return;
    if (!value) {
        FVisible = false;
        if (FHandle != 0)
            plat::windows().showWindow(FHandle, plat::ShowMode::Hide);
        return;
    }
    Handle();
    FVisible = true;
    // Laid out for the monitor it will show on before the show handler
    // measures it, so that it is centred at its size there.
    std::optional<plat::Monitor> centreOn;
    if (FPosition == poScreenCenter) {
        centreOn = FCentreOn ? *FCentreOn : plat::windows().monitors().front();
        ScaleForPPI(centreOn->dpi);
    }
    // An error in the show handler is reported; the form still comes up.
    if (OnShow)
        Guarded([&] { OnShow(this); });
    if (centreOn)
        CentreOn(*centreOn);
    FPosition = poDesigned;
    FCentreOn.reset();
    // A disabled form must never take the focus from the user's work.
    plat::windows().showWindow(FHandle,
                               FEnabled ? plat::ShowMode::Show : plat::ShowMode::ShowNoActivate);
    if (AlertOnShow) {
        plat::presence().raiseAlert(FHandle);
        // UI Automation's libraries would cost every run memory: they are
        // loaded only while a screen reader runs, asked anew at each show.
        if (plat::presence().screenReaderRunning())
            plat::presence().announce(FHandle);
    }
}

void TForm::CentreOn(const plat::Monitor& monitor) {
    // A form larger than the monitor keeps its top left corner on it.
    const plat::Rect& area = monitor.bounds;
    SetBounds({area.left + std::max(0, (area.width - FBounds.width) / 2),
               area.top + std::max(0, (area.height - FBounds.height) / 2), FBounds.width,
               FBounds.height});
}

void TForm::CentreAtNextShow(const plat::Monitor& monitor) {
    FPosition = poScreenCenter;
    FCentreOn = monitor;
}

namespace {

bool Inside(const plat::Rect& r, const plat::Rect& area) {
    return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
           r.top + r.height <= area.top + area.height;
}

} // namespace

void TForm::DisplaysChanged() {
    if (FBorderStyle != bsNone)
        return;
    if (FVisible) {
        const plat::Monitor monitor = plat::windows().monitorOfWindow(FHandle);
        if (!Inside(FBounds, monitor.bounds)) {
            ScaleForPPI(monitor.dpi);
            CentreOn(monitor);
        }
    }
    FPosition = poScreenCenter;
    FCentreOn.reset();
}

void TForm::Close() {
    if (FModal)
        FModalResult = mrCancel;
    else if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

int TForm::ShowModal() {
    TTaskWindowsDisabled others;
    FModal = true;
    FModalResult = mrNone;
    try {
        Show();
        SelectFirst(*this);
        // Quitting the program ends the dialog as if it were cancelled.
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated())
                FModalResult = mrCancel;
        }
    } catch (...) {
        FModal = false;
        Hide();
        throw;
    }
    FModal = false;
    Hide();
    return FModalResult;
}

void TForm::Release() noexcept {
    // A form without a window has no message of its own running now; it
    // goes with its owner.
    if (FHandle != 0)
        plat::windows().postMessage(FHandle, CM_RELEASE, 0, 0);
}

void TForm::SetPosition(TPosition value) {
    if (value == FPosition)
        return;
    FPosition = value;
    // The system window is created anew, as it is for every such change.
    if (FHandle != 0) {
        DestroyHandle();
        if (FVisible)
            plat::windows().showWindow(Handle(), FEnabled ? plat::ShowMode::Show
                                                          : plat::ShowMode::ShowNoActivate);
    }
}

void TForm::SetKeepOutOfCaptures(bool value) {
    FKeepOutOfCaptures = value;
    if (value && FHandle != 0)
        plat::windows().keepOutOfCaptures(FHandle);
}

void TForm::SetEnabled(bool value) {
    FEnabled = value;
    if (FHandle != 0)
        plat::windows().enableWindow(FHandle, value);
}

void TForm::SetBounds(const plat::Rect& bounds) {
    FBounds = bounds;
    if (FHandle != 0)
        plat::windows().setWindowBounds(FHandle, bounds);
    Invalidate();
}

void TForm::SetClientSize(int width, int height) {
    plat::Windows& win = plat::windows();
    plat::Size frame =
        win.frameSize(FBorderStyle == bsNone ? plat::WindowKind::Popup : plat::WindowKind::Dialog,
                      {0, 0}, FCurrentPPI);
    // A window that exists has the frame it has: the system's for its DPI.
    if (FHandle != 0) {
        const plat::Rect outer = win.windowBounds(FHandle);
        const plat::Size client = win.clientSize(FHandle);
        frame = {outer.width - client.width, outer.height - client.height};
    }
    SetBounds({FBounds.left, FBounds.top, width + frame.width, height + frame.height});
}

int TForm::ScaleValue(int designed) const {
    return MulDiv(designed, FCurrentPPI, plat::DefaultDpi);
}

plat::Rect TForm::ScaleRect(const plat::Rect& designed) const {
    return {ScaleValue(designed.left), ScaleValue(designed.top), ScaleValue(designed.width),
            ScaleValue(designed.height)};
}

TFont TForm::ScaleFont(const TFont& designed) const {
    return vcl::ScaleFont(designed, FCurrentPPI);
}

void TForm::ScaleForPPI(int dpi) {
    const int old = std::exchange(FCurrentPPI, dpi);
    if (old != dpi && OnAfterMonitorDpiChanged)
        OnAfterMonitorDpiChanged(this, old, dpi);
}

void TForm::ChangeDpi(int dpi, const plat::Rect& suggested) {
    // Laid out already for a monitor it was placed on to show there.
    if (dpi == FCurrentPPI)
        return;
    if (FBorderStyle == bsNone) {
        FPosition = poScreenCenter;
        ScaleForPPI(dpi);
        return;
    }
    // The suggestion keeps a framed form on the monitor it moved to, and
    // gives it the frame of the new DPI before the client area is sized.
    const int old = std::exchange(FCurrentPPI, dpi);
    SetBounds(suggested);
    if (OnAfterMonitorDpiChanged)
        OnAfterMonitorDpiChanged(this, old, dpi);
}

void TForm::SetCaption(const std::string& value) {
    FCaption = value;
    if (FHandle != 0)
        plat::windows().setCaption(FHandle, value);
}

void TForm::SetColor(TColor value) {
    FColor = value;
    Invalidate();
}

void TForm::Invalidate() {
    if (FHandle != 0)
        plat::windows().invalidate(FHandle);
}

void TForm::InsertControl(TControl* control) {
    FControls.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
    std::erase(FControls, control);
    Invalidate();
}

std::intptr_t TForm::HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
    // The form learns its window only once creation is over.
    if (FHandle == 0)
        return plat::windows().defWindowProc(window, msg, wParam, lParam);
    return WndProc(msg, wParam, lParam);
}

std::intptr_t TForm::WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    const plat::WindowId window = FHandle;
    switch (msg) {
    case plat::msg::QueryEndSession:
    case plat::msg::EndSession:
        return HandleEndSession(window, msg, wParam, lParam);
    case plat::msg::Close:
        Close();
        return 0;
    case plat::msg::Command:
        // A control's notification goes back to the control itself.
        if (lParam != 0 && FindControl(static_cast<plat::WindowId>(lParam)))
            return plat::windows().sendMessage(static_cast<plat::WindowId>(lParam), CN_COMMAND,
                                               wParam, lParam);
        break;
    case plat::msg::SetFocus:
        if (ActiveControl)
            ActiveControl->SetFocus();
        return 0;
    case CM_RELEASE:
        Free();
        return 0;
    case plat::msg::DpiChanged:
        Guarded([&] {
            // The message carries the suggested bounds by address.
            ChangeDpi(
                plat::LoWord(wParam),
                *reinterpret_cast<const plat::Rect*>(lParam)); // NOLINT(performance-no-int-to-ptr)
        });
        return 0;
    default:
        break;
    }
    return plat::windows().defWindowProc(window, msg, wParam, lParam);
}

void TForm::PaintWindow(plat::Canvas& canvas) {
    canvas.fillRect({0, 0, FBounds.width, FBounds.height}, ColorToRGB(FColor));
    for (TControl* control : FControls)
        if (control->Visible())
            control->Paint(canvas);
}

// --- TApplication ---

TApplication::TApplication() : TComponent(nullptr) {
    Application = this;
    InstallErrorSink(this);
    plat::WindowParams params;
    params.className = WindowClass;
    FHandle = plat::windows().createWindow(params, *this);
    Icon.LoadFromResourceName("MAINICON");
}

TApplication::~TApplication() {
    Shutdown();
    plat::windows().destroyWindow(FHandle);
    InstallErrorSink(nullptr);
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& value) {
    FTitle = value;
    plat::windows().setCaption(FHandle, value);
}

void TApplication::BringToFront() {
    const plat::WindowId window = plat::windows().enabledOwnedWindow(FHandle);
    if (window == 0)
        return;
    plat::windows().bringToTop(window);
    plat::windows().setForegroundWindow(window);
}

void TApplication::Run() {
    if (FMainForm)
        Guarded([&] { FMainForm->Show(); });
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate() {
    plat::windows().postQuitMessage(0);
}

void TApplication::HandleMessage() {
    plat::Message msg;
    if (!plat::windows().getMessage(msg))
        FTerminated = true;
    else
        Dispatch(msg);
}

void TApplication::ProcessMessages() {
    plat::Message msg;
    while (plat::windows().peekMessage(msg)) {
        if (msg.msg == plat::msg::Quit) {
            FTerminated = true;
            return;
        }
        Dispatch(msg);
    }
}

void TApplication::Dispatch(const plat::Message& msg) {
    // A dialog key runs its control's handler here, outside any window
    // procedure, so it gets the same barrier.
    bool taken = false;
    Guarded([&] { taken = HandleDialogMessage(msg); });
    if (!taken)
        plat::windows().dispatchMessage(msg);
}

void TApplication::HandleException(const Exception& E) {
    ShowException(E);
}

void TApplication::ShowException(const Exception& E) {
    std::string text = E.Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    plat::log().write("Report: " + text);

    // The report is modal to the whole program.
    TTaskWindowsDisabled others;
    plat::windows().messageBox(FHandle, text, FTitle, plat::mb::Ok | plat::mb::IconStop);
}

TTaskWindowsDisabled::TTaskWindowsDisabled() : FActive(plat::windows().activeWindow()) {
    plat::Windows& win = plat::windows();
    for (TForm* form : Application->Forms) {
        if (form->HandleAllocated() && form->Visible() && win.isWindowEnabled(form->Handle())) {
            win.enableWindow(form->Handle(), false);
            FDisabled.push_back(form->Handle());
        }
    }
}

TTaskWindowsDisabled::~TTaskWindowsDisabled() {
    plat::Windows& win = plat::windows();
    for (plat::WindowId window : FDisabled)
        if (win.windowExists(window))
            win.enableWindow(window, true);
    if (FActive != 0 && win.windowExists(FActive))
        win.setActiveWindow(FActive);
}

void TApplication::Shutdown() {
    if (FShutDown)
        return;
    FShutDown = true;
    for (TForm* form : Forms)
        if (form->HandleAllocated())
            plat::windows().showWindow(form->Handle(), plat::ShowMode::Hide);
    FreeComponents([](TComponent*) { return true; });
    FMainForm = nullptr;
}

std::intptr_t TApplication::HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                                std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == plat::msg::QueryEndSession || msg == plat::msg::EndSession)
        return HandleEndSession(window, msg, wParam, lParam);
    // Heard here, hidden forms included: a hidden owned window is not told.
    if (msg == plat::msg::DisplayChange)
        for (TForm* form : Forms)
            form->DisplaysChanged();
    // Answered 1: a sender that waits (data handed over) learns it was taken.
    if (OnWindowMessage && OnWindowMessage(msg, wParam, lParam))
        return 1;
    return plat::windows().defWindowProc(window, msg, wParam, lParam);
}

std::intptr_t HandleEndSession(plat::WindowId, std::uint32_t msg, std::uintptr_t wParam,
                               std::intptr_t) {
    // No close query: the program always agrees to the session's end.
    if (msg == plat::msg::QueryEndSession)
        return 1;
    if (wParam != 0 && Application) {
        // Windows ends the process once this message returns, so the whole
        // end (settings saved, tray icon removed) happens here.
        Application->Shutdown();
        plat::windows().exitProcess(0);
    }
    return 0;
}

} // namespace vcl
