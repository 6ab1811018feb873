// Forms and the application object.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TWinControl;

enum TPosition { poDesigned, poScreenCenter };
enum TBorderStyle { bsNone, bsSingle };
enum TFormStyle { fsNormal, fsStayOnTop };

inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;

// A top-level window. Its system window is created when first needed and
// created anew after a change that needs a new one (Position).
class TForm : public TComponent, private TWindowEntry {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Runs OnCreate once the whole form, derived parts included, exists.
    void AfterConstruction();
    // Hides the form and runs OnDestroy while every part still exists.
    void BeforeDestruction() override;

    plat::WindowId Handle();
    bool HandleAllocated() const { return FHandle != 0; }

    void Show();
    void Hide() { SetVisible(false); }
    // A modal form closes with mrCancel; the main form ends the program.
    void Close();
    // Shows the form and handles every message until it closes, while the
    // program's other windows take no input.
    int ShowModal();
    // Destroys the form once the messages waiting now have been handled.
    void Release() noexcept;
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void BringToFront();

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value);
    // A centred form is centred on the primary monitor; this one is centred
    // on monitor at its next show, and laid out for its DPI before it.
    void CentreAtNextShow(const plat::Monitor& monitor);
    // The displays changed: a pop-up is centred again at its next show, as
    // at its first, and one that is up off every monitor now is moved onto
    // the nearest. A framed form is the user's to move.
    void DisplaysChanged();
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value) { FBorderStyle = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value) { FFormStyle = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Out of screen captures and shared screens, where Windows can keep a
    // window out: turned on, the form's window and each one it makes anew
    // are kept out; turned off, the ones it makes from then on are not.
    bool KeepOutOfCaptures() const { return FKeepOutOfCaptures; }
    void SetKeepOutOfCaptures(bool value);

    int Left() const { return FBounds.left; }
    int Top() const { return FBounds.top; }
    int Width() const { return FBounds.width; }
    int Height() const { return FBounds.height; }
    void SetLeft(int value) { SetBounds({value, FBounds.top, FBounds.width, FBounds.height}); }
    void SetWidth(int value) { SetBounds({FBounds.left, FBounds.top, value, FBounds.height}); }
    void SetBounds(const plat::Rect& bounds);
    // Sizes the form so that its client area, inside the frame, is this.
    void SetClientSize(int width, int height);

    // Dots per inch of the monitor the form is on, as last told; designs
    // are in pixels at 96.
    int CurrentPPI() const { return FCurrentPPI; }
    // A designed size or position in pixels at the current dots per inch.
    int ScaleValue(int designed) const;
    plat::Rect ScaleRect(const plat::Rect& designed) const;
    // A designed font for the current dots per inch (see vcl::ScaleFont).
    TFont ScaleFont(const TFont& designed) const;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TFont Font;
    // Tells assistive technology each time the form comes up.
    bool AlertOnShow = false;
    // The control with the focus, or the last one to have it; it gets the
    // focus back whenever the form does.
    TWinControl* ActiveControl = nullptr;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    // The form lays its parts out anew for its monitor's new dots per inch;
    // then a framed form takes the place the system suggests, and a pop-up
    // is centred again at its next show.
    std::function<void(TObject* Sender, int OldDPI, int NewDPI)> OnAfterMonitorDpiChanged;

    void Invalidate();
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

  protected:
    // The form's messages; what it does not handle goes to the system.
    virtual std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

    std::string FClassName = "TForm"; // the system window's class

  private:
    std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                      std::uintptr_t wParam, std::intptr_t lParam) override;
    void PaintWindow(plat::Canvas& canvas) override;
    void DestroyHandle();
    void CentreOn(const plat::Monitor& monitor);
    // Lays the form out for dpi, if it is not already.
    void ScaleForPPI(int dpi);
    void ChangeDpi(int dpi, const plat::Rect& suggested);

    plat::WindowId FHandle = 0;
    bool FVisible = false;
    TPosition FPosition = poDesigned;
    std::optional<plat::Monitor> FCentreOn; // none: the primary
    TBorderStyle FBorderStyle = bsSingle;
    TFormStyle FFormStyle = fsNormal;
    bool FEnabled = true;
    bool FKeepOutOfCaptures = false;
    bool FModal = false;
    int FModalResult = mrNone;
    plat::Rect FBounds;
    int FCurrentPPI;
    TColor FColor = clBtnFace;
    std::string FCaption;
    std::vector<TControl*> FControls; // stacking order, bottom first
};

// While it lives, the program's visible windows take no input; then they are
// enabled again and the window that was active is active again.
class TTaskWindowsDisabled {
  public:
    TTaskWindowsDisabled();
    ~TTaskWindowsDisabled();
    TTaskWindowsDisabled(const TTaskWindowsDisabled&) = delete;
    TTaskWindowsDisabled& operator=(const TTaskWindowsDisabled&) = delete;

  private:
    std::vector<plat::WindowId> FDisabled;
    plat::WindowId FActive;
};

// Builds a form and then runs its OnCreate. Reference refers to the form
// before that handler runs: a modal loop inside it (an error report)
// handles messages whose handlers may use it. The form gets its owner as
// the owner's own type, so that a dialog can take more of it than a
// component.
template <class T, class Owner> void CreateForm(Owner* AOwner, T*& Reference) {
    T* form = new T(AOwner);
    Reference = form;
    form->AfterConstruction();
}

class TApplication : public TComponent, private TWindowEntry, private TErrorSink {
  public:
    // The system class of the application window.
    static constexpr const char* WindowClass = "TApplication";

    TApplication();
    ~TApplication() override;

    std::string Title() const { return FTitle; }
    // Also the caption of the application window, which names the program
    // to the system (an installer finds the running copy by it).
    void SetTitle(const std::string& value);
    plat::WindowId Handle() const { return FHandle; }
    TIcon Icon;
    TForm* MainForm() const { return FMainForm; }
    bool Terminated() const { return FTerminated; }

    // The first form created this way becomes the main form, before its
    // OnCreate runs: closing it inside that handler ends the program.
    template <class T> void CreateForm(T*& Reference) {
        T* form = new T(this);
        Reference = form;
        if (!FMainForm)
            FMainForm = form;
        form->AfterConstruction();
    }
    // Shows the main form and handles messages until the quit message.
    void Run();
    void Terminate();
    // Handles one message, waiting for it; the quit message sets Terminated.
    void HandleMessage();
    void ProcessMessages();
    // Brings forward the window that takes input now: a modal form, or the
    // colour picker or error report that it waits for.
    void BringToFront();
    void HandleException(const Exception& E) override;
    void ShowException(const Exception& E);
    // The program's end: owned windows hidden, components destroyed.
    void Shutdown();

    // Forms in creation order; kept by TForm itself.
    std::vector<TForm*> Forms;
    // Sees the application window's messages first; true when it handled
    // one, which is then answered 1. A message broadcast to the program is sure to reach this
    // window alone: Windows passes over the owned forms while they are hidden.
    std::function<bool(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)>
        OnWindowMessage;

  private:
    std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                      std::uintptr_t wParam, std::intptr_t lParam) override;
    // One message taken from the queue: the dialog keys, or its window's.
    void Dispatch(const plat::Message& msg);

    std::string FTitle;
    plat::WindowId FHandle = 0;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FShutDown = false;
};

// Windows ends the session: the program ends as after Quit, then the process.
std::intptr_t HandleEndSession(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                               std::intptr_t lParam);

extern TApplication* Application;

} // namespace vcl
