// The system's own controls, subclassed so that their messages reach their
// handlers first.
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <map>
#include <memory>

namespace plat::win32 {

namespace {

const char* const kSubclassProp = "Blinkora.Control";

struct Subclass {
    WindowHandler* handler;
    WNDPROC original;
    OwnedFont font;
};

// Every live subclassed control; an entry goes when its window does.
std::map<HWND, std::unique_ptr<Subclass>>& subclasses() {
    static std::map<HWND, std::unique_ptr<Subclass>> all;
    return all;
}

Subclass* subclassOf(HWND window) {
    return static_cast<Subclass*>(GetPropA(window, kSubclassProp));
}

LRESULT CALLBACK controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    Subclass* sub = subclassOf(window);
    if (!sub)
        return DefWindowProcA(window, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        const WNDPROC original = sub->original;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(window, kSubclassProp);
        subclasses().erase(window);
        return CallWindowProcA(original, window, msg, wParam, lParam);
    }
    return sub->handler->handleMessage(windowId(window), msg, wParam, lParam);
}

class Win32Controls final : public Controls {
  public:
    WindowId createControl(const ControlParams& params, WindowHandler& handler) override {
        const char* cls = "BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        switch (params.kind) {
        case ControlKind::Edit:
            cls = "EDIT";
            style |= ES_AUTOHSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case ControlKind::PushButton:
            style |= BS_PUSHBUTTON;
            break;
        case ControlKind::CheckBox:
            style |= BS_AUTOCHECKBOX;
            break;
        }
        const Rect& b = params.bounds;
        HWND window = CreateWindowExA(exStyle, cls, params.text.c_str(), style, b.left, b.top,
                                      b.width, b.height, hwnd(params.parent), nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        if (!window)
            return 0;
        auto sub = std::make_unique<Subclass>(Subclass{&handler, nullptr, makeFont(params.font)});
        SendMessageA(window, WM_SETFONT, toNumber(sub->font.get()), FALSE);
        SetPropA(window, kSubclassProp, sub.get());
        sub->original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc)));
        subclasses()[window] = std::move(sub);
        return windowId(window);
    }

    std::intptr_t callDefault(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        if (Subclass* sub = subclassOf(hwnd(window)))
            return CallWindowProcA(sub->original, hwnd(window), msg, wParam, lParam);
        return DefWindowProcA(hwnd(window), msg, wParam, lParam);
    }

    void setFont(WindowId control, const Font& font) override {
        Subclass* sub = subclassOf(hwnd(control));
        if (!sub)
            return;
        OwnedFont hfont = makeFont(font);
        SendMessageA(hwnd(control), WM_SETFONT, toNumber(hfont.get()), TRUE);
        sub->font = std::move(hfont); // the old one goes once no longer selected
    }

    void setText(WindowId control, const std::string& text) override {
        SetWindowTextA(hwnd(control), text.c_str());
    }

    std::string text(WindowId control) override {
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd(control))) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextA(hwnd(control), text.data(), static_cast<int>(text.size()))));
        return text;
    }

    void setMaxLength(WindowId control, int length) override {
        SendMessageA(hwnd(control), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
    }

    void selectAll(WindowId control) override { SendMessageA(hwnd(control), EM_SETSEL, 0, -1); }

    void setChecked(WindowId control, bool checked) override {
        SendMessageA(hwnd(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    bool checked(WindowId control) override {
        return SendMessageA(hwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void setFocus(WindowId window) override { SetFocus(hwnd(window)); }
    WindowId focus() override { return windowId(GetFocus()); }
    void setCapture(WindowId window) override { SetCapture(hwnd(window)); }
    void releaseCapture() override { ReleaseCapture(); }
    bool keyDown(int virtualKey) override { return GetKeyState(virtualKey) < 0; }
    void beep() override { MessageBeep(0); }

    char decimalSeparator() override {
        char separator[4] = ".";
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
        return separator[0];
    }
};

} // namespace

std::unique_ptr<Controls> makeControls() {
    return std::make_unique<Win32Controls>();
}

} // namespace plat::win32
