#include "window/BorderIcons.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// From the Motif window manager's hints, as every X11 window manager reads them.
constexpr std::uint32_t HintsFunctions = 1u << 0, HintsDecorations = 1u << 1;
constexpr std::uint32_t FunctionMove = 1u << 2;
constexpr std::uint32_t DecorationBorder = 1u << 1, DecorationTitle = 1u << 3;
} // namespace

std::array<std::uint32_t, 5> titleOnlyMotifHints() {
    return {HintsFunctions | HintsDecorations, FunctionMove, DecorationBorder | DecorationTitle, 0, 0};
}

void removeBorderIcons(QWidget* window) {
    // Other platforms (offscreen among them) may answer for X11 too, without a connection of their own.
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom) return;
    const std::array<std::uint32_t, 5> hints = titleOnlyMotifHints();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom->atom, atom->atom, 32, hints.size(), hints.data());
    std::free(atom);
    xcb_flush(connection);
}
