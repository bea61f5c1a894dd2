#pragma once

#include "link/StatusSink.h"

#include <cstdio>

// Status texts as lines on standard error; block transfers draw a progress bar there when it is a terminal.
class TerminalSink : public qrx::StatusSink {
    Q_OBJECT
public:
    explicit TerminalSink(bool quiet = false);
    void ShowStatus(const QString& text, Colour colour) override;
    void setCaption(const QString& text) override;
    QString caption() const override { return text_; }
    Colour colour() const { return colour_; }
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;

private:
    void endProgressLine();
    QString text_;
    Colour colour_ = Black;
    bool quiet_;
    bool tty_;
    int maximum_ = 0;
    bool progressShown_ = false;
};
