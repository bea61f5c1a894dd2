/*
 * Shows statuses and captions as lines on standard error, and a progress bar when that is a
 * terminal. The last text and colour are kept even when quiet, so caption() and colour() still
 * answer. A status or caption first ends any bar line already shown.
 */
#include "TerminalSink.h"

#include "Print.h"

#include <unistd.h>

TerminalSink::TerminalSink(bool quiet) : quiet_(quiet), tty_(::isatty(STDERR_FILENO) != 0) {}

void TerminalSink::endProgressLine() {
    if (progressShown_) std::fputc('\n', stderr);
    progressShown_ = false;
}

void TerminalSink::ShowStatus(const QString& text, Colour colour) {
    text_ = text;
    colour_ = colour;
    if (quiet_) return;
    endProgressLine();
    const char* on = !tty_ ? "" : colour == Red ? "\033[31m" : colour == Blue ? "\033[34m" : "";
    const char* off = tty_ && colour != Black ? "\033[0m" : "";
    std::fputs(on, stderr);
    printErr(text);
    std::fprintf(stderr, "%s\n", off);
}

void TerminalSink::setCaption(const QString& text) {
    text_ = text;
    if (quiet_) return;
    endProgressLine();
    printErr(text + QLatin1Char('\n'));
}

void TerminalSink::setProgressMaximum(int maximum) {
    maximum_ = maximum;
}

void TerminalSink::setProgressPosition(int position) {
    if (quiet_ || !tty_ || maximum_ <= 0) return;
    constexpr int Width = 40;
    // qint64 keeps position*40 from overflowing int. For example, position 150 of 600 fills 10 of
    // the 40 cells.
    const int filled = int(qint64(position) * Width / maximum_);
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(filled, '#').c_str(),
                 std::string(Width - filled, ' ').c_str(), position, maximum_);
    progressShown_ = true;
    // Reaching the maximum ends the bar's line, so the next output starts on a line of its own.
    if (position >= maximum_) endProgressLine();
}
