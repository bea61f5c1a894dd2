/*
 * Keeps the main window's placement as one line of five integers, and fits a wanted rectangle into
 * a screen area. readWindowPlacement() rejects any file that is not exactly five integers with a
 * positive size. writeWindowPlacement() replaces the file atomically.
 */
#include "window/WindowPlacement.h"

#include "files/SafeWrite.h"

#include <QStringList>

std::optional<WindowPlacement> readWindowPlacement(const QString& path) {
    QByteArray bytes;
    // Any problem reported while reading gives no placement.
    if (qrx::readExistingFile(path, 256, bytes) != qrx::FileProblem::None) return std::nullopt;
    // simplified() trims the text and collapses runs of blanks and line breaks, so the trailing
    // newline and extra spaces are accepted.
    const QStringList fields = QString::fromLatin1(bytes).simplified().split(QLatin1Char(' '));
    if (fields.size() != 5) return std::nullopt;
    int v[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = fields[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // x and y may be negative, but a width or height of zero or less is rejected.
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return WindowPlacement{QRect(v[0], v[1], v[2], v[3]), v[4] != 0};
}

void writeWindowPlacement(const QString& path, const WindowPlacement& p) {
    const QString line = QStringLiteral("%1 %2 %3 %4 %5\n")
                             .arg(p.normal.x())
                             .arg(p.normal.y())
                             .arg(p.normal.width())
                             .arg(p.normal.height())
                             .arg(p.maximised ? 1 : 0);
    // The result of the write is not checked.
    qrx::writeFileAtomically(path, line.toLatin1(), qrx::LinkPolicy::Replace);
}

QRect fitWindow(const std::optional<QRect>& wanted, QSize defaultSize, const QRect& area,
                const QMargins& frame) {
    const QRect room = area.marginsRemoved(frame);
    // The wanted rectangle is kept only if it lies wholly inside the area minus the frame.
    if (wanted && room.contains(*wanted)) return *wanted;
    // Each side is shrunk on its own. Example: with a room of 1904×1001, a wanted 1000×1200
    // becomes 1000×1001, centred in the room.
    QRect r(QPoint(), (wanted ? wanted->size() : defaultSize).boundedTo(room.size()));
    r.moveCenter(room.center());
    return r;
}
