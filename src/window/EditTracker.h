#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// What the user may change on a page, as one text: every list's choice, box's tick, edit's text, bar's
// position and grid cell. Two equal texts mean the page shows the same values. Reading it changes nothing,
// unlike storing the page (which ends open cell editors and trims texts).
QString pageSignature(const QWidget* panel);
// Leaves a control and everything in it out of the signature: it shows or takes something that is not part
// of the configuration (the clock fields) or only carries another control's text (a cell editor).
void leaveOutOfEditCheck(QWidget* w);

// Tells whether the user has changed the working configuration since it last came from a file, the
// controller or the defaults. The page shown is compared with what it showed when it was loaded after
// every finished user input (a released key or button, a wheel turn, anywhere in the program, as a dialog
// may change the page too) and before it is stored. The mark stays until the window sets it again.
class EditTracker : public QObject {
public:
    // `markChanged` runs whenever the mark is set or cleared.
    EditTracker(QObject* parent, std::function<void()> markChanged);

    bool edited() const { return edited_; }
    void setEdited(bool edited);

    // The page of `node` was just loaded into `panel` and is shown: changes are measured from here.
    void pageLoaded(int node, QWidget* panel);
    // No configuration page is shown (or the one watched is being replaced).
    void pageLeft() { node_ = -1; }
    int watchedNode() const { return node_; }
    // Compares the watched page with its loaded values now.
    void check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> markChanged_;
    bool edited_ = false;
    int node_ = -1;
    QPointer<QWidget> panel_;
    QString loaded_;
    bool checkPending_ = false;
};
