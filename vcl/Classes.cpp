#include "vcl/Classes.h"

#include "vcl/Forms.h"

#include <algorithm>
#include <map>
#include <memory>

namespace vcl {

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    FDestroying = true;
    FreeComponents([](TComponent*) { return true; });
    if (FOwner)
        FOwner->Remove(this);
}

void TComponent::Free() {
    FDestroying = true;
    BeforeDestruction();
    delete this;
}

void TComponent::FreeComponents(const std::function<bool(TComponent*)>& pick) {
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        if (i < FComponents.size() && pick(FComponents[i]))
            FComponents[i]->Free();
    }
}

void TComponent::Remove(TComponent* AComponent) {
    std::erase(FComponents, AComponent);
    Notification(AComponent);
}

void TComponent::Notification(TComponent* AComponent) {
    for (TComponent* c : FComponents)
        c->Notification(AComponent);
}

void Guarded(const std::function<void()>& handler) noexcept {
    try {
        try {
            handler();
        } catch (const Exception& e) {
            if (Application)
                Application->HandleException(e);
        } catch (const std::exception& e) {
            if (Application)
                Application->HandleException(Exception(e.what()));
        }
    } catch (...) {
        // Something thrown that is no error of ours, or an error in the
        // report itself: dropped, since ending the process would lose the
        // user's settings.
    }
}

std::intptr_t TWindowEntry::handleMessage(plat::WindowId window, std::uint32_t msg,
                                          std::uintptr_t wParam, std::intptr_t lParam) noexcept {
    std::intptr_t result = 0;
    Guarded([&] { result = HandleWindowMessage(window, msg, wParam, lParam); });
    return result;
}

void TWindowEntry::paint(plat::Canvas& canvas) noexcept {
    Guarded([&] { PaintWindow(canvas); });
}

namespace {

class UtilWindow;

std::map<plat::WindowId, std::shared_ptr<UtilWindow>>& utilWindows() {
    static std::map<plat::WindowId, std::shared_ptr<UtilWindow>> windows;
    return windows;
}

class UtilWindow final : public TWindowEntry {
  public:
    explicit UtilWindow(TWndMethod method) : method_(std::move(method)) {}

  private:
    std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                      std::uintptr_t wParam, std::intptr_t lParam) override {
        // Until AllocateHWnd returns, the owner does not know its window yet.
        const auto found = utilWindows().find(window);
        if (found == utilWindows().end())
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        // A handler may deallocate its own window: this object outlives the call.
        const std::shared_ptr<UtilWindow> self = found->second;
        return method_(msg, wParam, lParam);
    }

  private:
    TWndMethod method_;
};

} // namespace

plat::WindowId AllocateHWnd(TWndMethod method) {
    auto handler = std::make_shared<UtilWindow>(std::move(method));
    plat::WindowParams params;
    params.kind = plat::WindowKind::Utility;
    params.className = "TPUtilWindow";
    plat::WindowId window = plat::windows().createWindow(params, *handler);
    if (window == 0)
        throw EOutOfResources("Error creating window");
    utilWindows()[window] = std::move(handler);
    return window;
}

void DeallocateHWnd(plat::WindowId window) {
    plat::windows().destroyWindow(window);
    utilWindows().erase(window);
}

} // namespace vcl
