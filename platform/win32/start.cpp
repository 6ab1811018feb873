// The process's start: the platform object, which keeps every DLL loaded
// later to the system folder and installs the backend for its lifetime.
#include "platform/win32/handles.h"
#include "platform/win32/shell.h"
#include "platform/win32/win32.h"

namespace plat::win32 {

Win32Platform::Win32Platform()
    : windows_(makeWindows()), controls_(makeControls()), dialogs_(makeDialogs()),
      registry_(makeRegistry()), shell_(std::make_unique<Win32Shell>()), presence_(makePresence()) {
    // Every DLL loaded from now on, and its dependencies, from the system
    // folder only, where Windows can (see loadSystemLibrary).
    if (const auto restrictSearch = setDefaultDllDirectories())
        restrictSearch(LOAD_LIBRARY_SEARCH_SYSTEM32);
    install(this);
}

Win32Platform::~Win32Platform() {
    install(nullptr);
}

Windows& Win32Platform::windows() {
    return *windows_;
}
Controls& Win32Platform::controls() {
    return *controls_;
}
Dialogs& Win32Platform::dialogs() {
    return *dialogs_;
}

Registry& Win32Platform::registry() {
    return *registry_;
}
Shell& Win32Platform::shell() {
    return *shell_;
}
Presence& Win32Platform::presence() {
    return *presence_;
}
Log& Win32Platform::log() {
    return processLog();
}

} // namespace plat::win32
