#pragma once

#include "store/ConfigurationStore.h"
#include "store/Texts.h"

#include <QMessageBox>
#include <QString>

// What a page may ask of the window that shows it. Pages hold this, never the window itself, so that a page
// knows nothing of menus, actions, commands or the other pages.
class PageHost {
public:
    virtual ~PageHost() = default;

    virtual qrx::ConfigurationStore& store() = 0;
    virtual const qrx::TextLists& texts() const = 0;
    // Selects a tree node, storing the page being left as a user's selection would.
    virtual void selectNode(int node) = 0;
    // The current text of a tree node (the language file may have replaced it).
    virtual QString nodeText(int node) const = 0;
    // A warning box over the window (answered by the tests' hooks in tests).
    virtual QMessageBox::StandardButton warning(const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok) = 0;
    // The controller-clock edit has the focus: polling leaves it alone. Leaving it hands over its text.
    virtual void setControllerTimeEditing(bool editing) = 0;
    virtual void setControllerTimeText(const QString& text) = 0;
};
