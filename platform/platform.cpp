#include "platform/platform.h"

#include <cstdlib>

namespace plat {

namespace {
Platform* installed = nullptr;
}

Platform& current() {
    // A missing backend is a wiring fault of the program or a test.
    if (!installed)
        std::abort();
    return *installed;
}

void install(Platform* platform) {
    installed = platform;
}

} // namespace plat
