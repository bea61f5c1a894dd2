#pragma once

#include <QObject>
#include <QString>

namespace qrx {

// Where an operation reports: a status text in a colour (black while it runs, blue on success, red on
// failure) and, for block transfers, a progress bar. The window implements it with a label and a bar,
// qrxctl with terminal lines, tests with recorders. Operations on worker threads reach it as queued calls,
// so it always runs on the thread it lives on.
class StatusSink : public QObject {
    Q_OBJECT
public:
    enum Colour { Black, Blue, Red };
    using QObject::QObject;

    virtual void ShowStatus(const QString& text, Colour colour) = 0;
    // Replaces the text and keeps the colour (the device check's refusals read in the colour before them).
    virtual void setCaption(const QString& text) = 0;
    virtual QString caption() const = 0;
    virtual void setProgressMaximum(int /*maximum*/) {}
    virtual void setProgressPosition(int /*position*/) {}
};

// Keeps what it was told; the simplest sink, for hidden labels and tests.
class RecordingSink : public StatusSink {
    Q_OBJECT
public:
    using StatusSink::StatusSink;
    struct Entry {
        QString text;
        Colour colour;
    };
    void ShowStatus(const QString& text, Colour colour) override {
        entries.push_back({text, colour});
        text_ = text;
        colour_ = colour;
    }
    void setCaption(const QString& text) override { text_ = text; }
    QString caption() const override { return text_; }
    Colour colour() const { return colour_; }
    void setProgressMaximum(int m) override { progressMaximum = m; }
    void setProgressPosition(int p) override {
        progressPosition = p;
        ++progressSteps;
    }

    std::vector<Entry> entries;
    int progressMaximum = 0, progressPosition = 0, progressSteps = 0;

private:
    QString text_;
    Colour colour_ = Black;
};

} // namespace qrx
