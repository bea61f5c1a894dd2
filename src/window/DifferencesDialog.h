#pragma once

#include <QDialog>

#include <cstdint>

class QTreeWidget;

// The settings that differ between the tool's configuration and the controller's, one row each: page,
// caption, value in the tool, value in the controller; bytes that no setting names on a last row.
// Double-clicking a row asks for its page (pageChosen) and closes the list.
class DifferencesDialog : public QDialog {
    Q_OBJECT
public:
    // Both images are 5292 bytes; the dialog keeps no pointer to them.
    DifferencesDialog(QWidget* parent, const std::uint8_t* tool, const std::uint8_t* controller);

    int rowCount() const;
    // The page (tree node) of a row, or -1 where the setting shows on no page.
    int nodeOfRow(int row) const;
    void chooseRow(int row); // as a double-click on the row

    static QString caption(); // "Различия конфигураций"

Q_SIGNALS:
    void pageChosen(int node);

private:
    QTreeWidget* list_ = nullptr;
};
