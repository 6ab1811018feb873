// Components, ownership and utility windows.
#pragma once

#include "platform/platform.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace vcl {

class TObject {
  public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component belongs to its owner, which destroys it with itself, in the
// reverse order of creation. Components are destroyed through Free, so that
// BeforeDestruction runs while the whole object (derived parts included)
// still exists.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    bool Destroying() const { return FDestroying; }

    void Free();
    // Runs before the destructor of the most derived class.
    virtual void BeforeDestruction() {}
    // Told when a component of the same owner goes, so that no reference
    // to it outlives it.
    virtual void Notification(TComponent* AComponent);

  protected:
    // Frees the owned components for which pick is true, last first.
    void FreeComponents(const std::function<bool(TComponent*)>& pick);

  private:
    void Remove(TComponent* AComponent);

    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    bool FDestroying = false;
};

// A callable borrowed for the length of one call: nothing copied, nothing
// allocated (a std::function holding a lambda with many captures allocates,
// and an allocation that fails outside the barrier ends the process).
class THandlerRef {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, THandlerRef> && std::is_invocable_v<F&>)
        // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
        THandlerRef(F&& f)
    noexcept
        : FObject(std::addressof(f)),
          FCall([](void* object) { (*static_cast<std::remove_reference_t<F>*>(object))(); }) {}

    void operator()() const { FCall(FObject); }

  private:
    void* FObject;
    void (*FCall)(void*);
};

// Where the errors that escape handlers go: the application's report,
// installed by the application for its lifetime. With none, they are dropped.
class TErrorSink {
  public:
    virtual void HandleException(const Exception& E) = 0;

  protected:
    ~TErrorSink() = default;
};
void InstallErrorSink(TErrorSink* sink);

// Runs a handler; an error that escapes it goes to the error sink, the
// handler ends there and the caller carries on. Nothing ever escapes it.
void Guarded(THandlerRef handler) noexcept;

// The one way into the library from a window procedure: every window of the
// library takes its messages and paints through this entry, so no error can
// cross the system's frames (on i686 an exception that meets a user32 frame
// ends the process). An error escaping a handler goes to the error report.
class TWindowEntry : public plat::WindowHandler {
  public:
    std::intptr_t handleMessage(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept final;
    void paint(plat::Canvas& canvas) noexcept final;

  protected:
    ~TWindowEntry() = default;
    virtual std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                              std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual void PaintWindow(plat::Canvas& canvas) { (void)canvas; }
};

using TWndMethod =
    std::function<std::intptr_t(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam)>;

class TUtilWindowEntry;

// Owns a hidden top-level window whose messages go to a method (errors
// reported): the window goes with its owner, and moving the owner moves it.
// The method hears nothing before AllocateHWnd returns nor once its owner
// is going; meanwhile the system's defaults answer.
class TUtilWindow {
  public:
    TUtilWindow() = default;
    ~TUtilWindow();
    TUtilWindow(TUtilWindow&& other) noexcept;
    TUtilWindow& operator=(TUtilWindow&& other) noexcept;
    TUtilWindow(const TUtilWindow&) = delete;
    TUtilWindow& operator=(const TUtilWindow&) = delete;

    plat::WindowId Handle() const { return FHandle; }
    explicit operator bool() const { return FHandle != 0; }

  private:
    friend TUtilWindow AllocateHWnd(TWndMethod method);
    void Release() noexcept;

    std::shared_ptr<TUtilWindowEntry> FEntry;
    plat::WindowId FHandle = 0;
};

TUtilWindow AllocateHWnd(TWndMethod method);

} // namespace vcl
