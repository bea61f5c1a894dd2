#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

// Small constructors for the window's components: every component carries its name as its object name, so
// that the language file, the page bindings and the tests find it.
template <class W, class... Args> W* make(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Every label of the window shows plain text: many show what the controller, a configuration file, the
// settings file or the language file holds, and an IMEI of "<h1>BIG</h1>" is a text, not a heading.
QLabel* plainLabel(QWidget* parent, const QString& text = QString());
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text);
// A hint that shows `text` as it is: a hint that looks like markup would otherwise be drawn as rich text.
QString plainToolTip(const QString& text);
// A label that wraps its text instead of widening its column.
QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QString& text);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title);
// A list without free text ("drop-down list"), or an editable one with suggestions.
QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items, bool editable = false);
QLineEdit* makeEdit(QWidget* parent, const char* name, int maxLength);
// Rows of caption and control, inside a group box or (without one) for a layout of the page's own: the
// caption column takes the spare width.
QGridLayout* makeCaptionGrid(QWidget* box = nullptr);

// The root page holds more than any other: its boxes keep narrow margins, so that all of it fits the
// window's fixed height.
void useNarrowMargins(QLayout* boxLayout);

// The style's standard icon, looked up the first time it is drawn. The style reads every size of an icon's
// images (after a search through the desktop's icon theme, slow where the theme's cache is stale), and the
// icons of the menus are seldom drawn at all: looked up at once they held the window back from its start.
QIcon standardIconOnDemand(QStyle::StandardPixmap which);

// Places a top-level window (at its size hint unless it has a fixed size) in the middle of its screen; a
// window larger than the screen keeps its title bar on it.
void centreOnScreen(QWidget* window);

// The component of `root` (or of its children) with that object name; aborts when there is none, which is a
// fault of the window's construction, not of the user's data.
template <class W> W* component(const QObject* root, const QString& name) {
    W* w = root->findChild<W*>(name);
    if (!w) qFatal("no component %s", qPrintable(name));
    return w;
}
template <class W> W* component(const QObject* root, const char* name) {
    return component<W>(root, QString::fromLatin1(name));
}
