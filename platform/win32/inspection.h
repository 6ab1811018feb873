// The real backend's inspection, for tests only (its own library).
#pragma once

#include "platform/inspection.h"

#include <memory>

namespace plat::win32 {

std::unique_ptr<Inspection> makeInspection();

} // namespace plat::win32
