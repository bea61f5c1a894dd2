#pragma once

#include "window/TPage.h"

class QComboBox;
class QSpinBox;
class QTabWidget;
class TStringGrid;

// Node 12: the arming input, its actions at mode changes, restricted arming and the touch-key table.
class ArmInPage : public TPage {
public:
    explicit ArmInPage(PageHost& host);
    void fillLists() override { BuildKeyTable(); }
    // The key table KeyGrid with its two check boxes per key, built once at start.
    void BuildKeyTable();

    // The delay edit moves its up-down: the text read as a decimal number, 0 when empty.
    void EditDelayARMChange();
    // A key touched to the controller's reader enters the table (while this page is shown).
    void KeyCapture(const QString& code);
    // What polling finds at the reader: the page titles turn red while a key lies on it (showKey, which
    // also enters the key), a refused login says why no key can be read.
    void showKeyTitles(bool keyOnReader);
    void showLoginRefused();
    void showKey(const QString& code);

    // The key table's editing: code, name and profile are typed (each with its mask), the rest is clicked.
    QString keyGridEditMask(int col, int row) const;
    void keyGridSelectCell(int col, int row);
    // A dragged key row: the rows are numbered again and the check boxes placed over their keys.
    void keyGridRowMoved(int from, int to);
    // Places the check boxes over the rows in view and hides the others.
    void keyGridTopLeftChanged();

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    TStringGrid* KeyGrid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildModeGroups(QWidget* sheet);
    void buildTransitionGroups(QWidget* sheet);
    void buildKeyArea(QWidget* sheet);
    static QComboBox* fittedList(QWidget* parent, const QByteArray& name, const QStringList& items);
    void loadKey(int row);
    void storeKey(int row);

    QSpinBox* upDownDelay_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* keySheet_ = nullptr;
    // The grid's viewport as it was when the filter was installed: the filter compares pointers only, since
    // it also sees events while the grid is half destroyed, when asking the grid for its viewport is no
    // longer allowed.
    const QObject* gridViewport_ = nullptr;
};
