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
    Notification(AComponent, opRemove);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    for (TComponent* c : FComponents)
        c->Notification(AComponent, Operation);
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        Application->HandleException(e);
    } catch (const std::exception& e) {
        Application->HandleException(Exception(e.what()));
    }
}

namespace {

class UtilWindow;

std::map<plat::WindowId, std::shared_ptr<UtilWindow>>& utilWindows() {
    static std::map<plat::WindowId, std::shared_ptr<UtilWindow>> windows;
    return windows;
}

class UtilWindow final : public plat::WindowHandler {
  public:
    explicit UtilWindow(TWndMethod method) : method_(std::move(method)) {}
    std::intptr_t handleMessage(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) override {
        // Until AllocateHWnd returns, the owner does not know its window yet.
        const auto found = utilWindows().find(window);
        if (found == utilWindows().end())
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        // A handler may deallocate its own window: this object outlives the call.
        const std::shared_ptr<UtilWindow> self = found->second;
        std::intptr_t result = 0;
        Guarded([&] { result = method_(msg, wParam, lParam); });
        return result;
    }

  private:
    TWndMethod method_;
};

} // namespace

plat::WindowId AllocateHWnd(TWndMethod method) {
    auto handler = std::make_shared<UtilWindow>(std::move(method));
    plat::WindowParams params;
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

std::intptr_t DefWindowProc(plat::WindowId window, std::uint32_t Msg, std::uintptr_t WParam,
                            std::intptr_t LParam) {
    return plat::windows().defWindowProc(window, Msg, WParam, LParam);
}

} // namespace vcl
