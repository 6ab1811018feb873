// The common colour dialog.
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <commdlg.h>

#include <algorithm>
#include <iterator>

namespace plat::win32 {

namespace {

struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using OwnedModule = Owned<HMODULE, FreeModule>;

class Win32Dialogs final : public Dialogs {
  public:
    bool chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) override {
        auto chooseColor = colourDialog();
        if (!chooseColor)
            return false; // as when the dialog cannot open
        // The custom colours change only when the user confirms.
        COLORREF edited[16];
        std::copy(custom.begin(), custom.end(), edited);
        CHOOSECOLORW cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = hwnd(owner);
        cc.rgbResult = colour;
        cc.lpCustColors = edited;
        cc.Flags = CC_RGBINIT | (fullOpen ? CC_FULLOPEN : 0);
        if (!chooseColor(&cc))
            return false;
        colour = cc.rgbResult;
        std::copy(std::begin(edited), std::end(edited), custom.begin());
        return true;
    }

  private:
    // comdlg32 is loaded when the picker first opens, not imported: loading it
    // brings in its dependencies (under Wine, the printing stack), which cost
    // every run memory for a dialog that most runs never show.
    lookup::ChooseColorW::Type colourDialog() {
        if (!comdlg32_) {
            comdlg32_ = OwnedModule(loadSystemLibrary("comdlg32.dll"));
            if (!comdlg32_)
                return nullptr;
        }
        return functionIn<lookup::ChooseColorW>(comdlg32_.get());
    }

    OwnedModule comdlg32_;
};

} // namespace

std::unique_ptr<Dialogs> makeDialogs() {
    return std::make_unique<Win32Dialogs>();
}

} // namespace plat::win32
