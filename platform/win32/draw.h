// Drawing for the windows: their paint, and the exe's images.
#pragma once

#include "platform/win32/handles.h"

#include <string>

namespace plat::win32 {

// An image among the exe's resources.
HANDLE loadImage(const std::string& resourceName, UINT type, int size, UINT flags);

// Paints the whole client area off screen, then copies it in one go.
void paintBuffered(HWND window, WindowHandler& handler) noexcept;

} // namespace plat::win32
