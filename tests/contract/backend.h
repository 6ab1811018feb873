// What the contract suite needs of the backend under test.
#pragma once

#include "platform/platform.h"

#include <memory>

namespace contract {

std::unique_ptr<plat::Platform> MakePlatform();
// Lets time pass, dispatching whatever arrives meanwhile.
void Pump(int milliseconds);

} // namespace contract
