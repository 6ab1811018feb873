// The common colour dialog.
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <commdlg.h>

#include <algorithm>
#include <iterator>

namespace plat::win32 {

namespace {

class Win32Dialogs final : public Dialogs {
  public:
    bool chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) override {
        // The custom colours change only when the user confirms.
        COLORREF edited[16];
        std::copy(custom.begin(), custom.end(), edited);
        CHOOSECOLORA cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = hwnd(owner);
        cc.rgbResult = colour;
        cc.lpCustColors = edited;
        cc.Flags = CC_RGBINIT | (fullOpen ? CC_FULLOPEN : 0);
        if (!ChooseColorA(&cc))
            return false;
        colour = cc.rgbResult;
        std::copy(std::begin(edited), std::end(edited), custom.begin());
        return true;
    }
};

} // namespace

std::unique_ptr<Dialogs> makeDialogs() {
    return std::make_unique<Win32Dialogs>();
}

} // namespace plat::win32
