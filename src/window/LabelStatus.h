#pragma once

#include "link/StatusSink.h"

#include <QPointer>

class QLabel;
class QProgressBar;

// A status label (and its progress bar) as the place an operation reports: the caption and its colour change
// and repaint at once.
class LabelStatus : public qrx::StatusSink {
    Q_OBJECT
public:
    // The sink of a label, created once and owned by the label.
    static LabelStatus* of(QLabel* label, QProgressBar* bar = nullptr);

    void ShowStatus(const QString& text, Colour colour) override;
    void setCaption(const QString& text) override;
    QString caption() const override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;

private:
    LabelStatus(QLabel* label, QProgressBar* bar);
    QPointer<QLabel> label_;
    QPointer<QProgressBar> bar_;
};

// The colour a status text is shown in.
QColor statusColour(qrx::StatusSink::Colour c);
