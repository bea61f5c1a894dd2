#pragma once

#include <array>
#include <cstdint>

class QWidget;

// A window with a title bar and a border but no buttons in it: no close, minimise or maximise box. Qt asks
// for that only through the Motif hints' functions, which window managers are free to ignore for the
// buttons; the hints' decorations say it directly. Call once the window exists; does nothing off X11.
void removeBorderIcons(QWidget* window);

// The five words of _MOTIF_WM_HINTS for such a window: flags, functions, decorations, input mode, status.
std::array<std::uint32_t, 5> titleOnlyMotifHints();
