#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

// Where the main window stood when it closed: its normal (not maximised) rectangle, without the frame, and
// whether it was maximised. Kept as one line of text ("x y width height maximised") in a file of its own
// beside the settings file.
struct WindowPlacement {
    static constexpr char FileName[] = "QRXWindow.txt";
    QRect normal;
    bool maximised = false;
};

std::optional<WindowPlacement> readWindowPlacement(const QString& path);
void writeWindowPlacement(const QString& path, const WindowPlacement& placement);

// The window's rectangle (without its frame) in `area`, a screen's available area: `wanted` where it lies
// wholly within it, otherwise `wanted`'s size (the default size when there is none) shrunk to fit and
// centred. `frame` is what the window system adds around the window.
QRect fitWindow(const std::optional<QRect>& wanted, QSize defaultSize, const QRect& area,
                const QMargins& frame);
