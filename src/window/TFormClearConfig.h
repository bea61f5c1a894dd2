#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Сброс конфигурации": counts down the half hour a protected controller needs to clear its own password,
// and closes early when the user cancels or the link to the controller is lost.
class TFormClearConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int CountdownSeconds = 1800;

    explicit TFormClearConfig(QWidget* parent = nullptr);

    // True only when the countdown reached its end.
    bool Completed = false;
    // Whether the polling thread lost the controller; nothing means no polling thread to ask.
    std::function<bool()> LinkLost;

    QLabel* MessageLabel = nullptr;
    QProgressBar* Countdown = nullptr;
    QLabel* SecondsLeftLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    QTimer* CountdownTimer = nullptr;

public Q_SLOTS:
    void countdownTick();

protected:
    void showEvent(QShowEvent* event) override;
    // The window manager's close (a close box it draws anyway, Alt+F4) ends nothing: the countdown ends by
    // its button, its end or a lost link.
    void closeEvent(QCloseEvent* event) override;

private:
    void showSeconds(int seconds);
};
