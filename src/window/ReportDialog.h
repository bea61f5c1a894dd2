#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks where the configuration report goes and whether it lists every setting or only those that differ
// from the factory defaults.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(QWidget* parent, const QString& preset);

    QString path() const;
    bool changedOnly() const;

    static QString caption(); // "Отчет о конфигурации"

private:
    void browse();

    QLineEdit* path_ = nullptr;
    QCheckBox* changedOnly_ = nullptr;
};
