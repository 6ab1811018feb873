#include "vcl/Classes.h"

#include <algorithm>
#include <memory>
#include <utility>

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

namespace {
TErrorSink* ErrorSink = nullptr;
} // namespace

void InstallErrorSink(TErrorSink* sink) {
    ErrorSink = sink;
}

void Guarded(THandlerRef handler) noexcept {
    const auto report = [](const Exception& e) {
        if (ErrorSink)
            ErrorSink->HandleException(e);
    };
    try {
        try {
            handler();
        } catch (const Exception& e) {
            report(e);
        } catch (const std::exception& e) {
            report(Exception(e.what()));
        } catch (...) {
            report(Exception("Unknown error"));
        }
    } catch (...) {
        // An error in the report itself: dropped, since ending the process
        // would lose the user's settings.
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

class TUtilWindowEntry final : public TWindowEntry,
                               public std::enable_shared_from_this<TUtilWindowEntry> {
  public:
    explicit TUtilWindowEntry(TWndMethod method) : FMethod(std::move(method)) {}
    void Attach() { FAttached = true; }
    void Detach() { FAttached = false; }

  private:
    std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                      std::uintptr_t wParam, std::intptr_t lParam) override {
        if (!FAttached)
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        // The method may free its own window's owner: this lives on until
        // the call is over.
        const std::shared_ptr<TUtilWindowEntry> self = shared_from_this();
        return FMethod(msg, wParam, lParam);
    }

    TWndMethod FMethod;
    bool FAttached = false;
};

TUtilWindow AllocateHWnd(TWndMethod method) {
    TUtilWindow owner;
    owner.FEntry = std::make_shared<TUtilWindowEntry>(std::move(method));
    plat::WindowParams params;
    params.kind = plat::WindowKind::Utility;
    params.className = "TPUtilWindow";
    owner.FHandle = plat::windows().createWindow(params, *owner.FEntry);
    if (owner.FHandle == 0)
        throw EOutOfResources("Error creating window");
    owner.FEntry->Attach();
    return owner;
}

TUtilWindow::~TUtilWindow() {
    Release();
}

TUtilWindow::TUtilWindow(TUtilWindow&& other) noexcept
    : FEntry(std::move(other.FEntry)), FHandle(std::exchange(other.FHandle, 0)) {}

TUtilWindow& TUtilWindow::operator=(TUtilWindow&& other) noexcept {
    if (this != &other) {
        Release();
        FEntry = std::move(other.FEntry);
        FHandle = std::exchange(other.FHandle, 0);
    }
    return *this;
}

void TUtilWindow::Release() noexcept {
    if (!FEntry)
        return;
    FEntry->Detach();
    if (FHandle != 0)
        plat::windows().destroyWindow(FHandle);
    FEntry.reset();
    FHandle = 0;
}

} // namespace vcl
