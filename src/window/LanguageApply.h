#pragma once

#include "store/Texts.h"

#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QWidget;
class QMenuBar;
class TForm1;

namespace lng {

// What one line (or the step after a line) does to the window.
enum class Op {
    Title,       // the window title: the line, a space and the device name
    Caption,     // a component's visible text
    Framed,      // a group box's caption, with a space before and after the line
    CopyCaption, // `target` takes the (already replaced) text of `source`
    Item,        // item `index` of the list `target`
    Append,      // the line appended to the list `target`
    TextItem,    // item `index` of the text list `target`
    FramedTextItem,
    SingleText,   // the single text `target`
    Header,       // header cell `index` of the grid `target`
    HeaderPadded, // header cell `index` of the grid `target`, with a space before the line
    HeaderEmpty,  // header cell `index` of the grid `target` emptied
    TreeNode,     // the text of tree node `index`
    NodeSuffix,   // node 0's text followed by " QRX417-" and the first supported version
    NodeText,     // the component `target` takes the text of tree node `index`
    Hide,         // the component `target` hidden
    Clear,        // the list `target` emptied
    SelectFirst,  // item 0 of the list `target` selected
    TakeList,     // each item k of the list `target` becomes item k of the text list `source`
    TimeZones,    // the time-zone list refilled with its 26 offsets
    CommType,     // the remote-control list rebuilt: the line, then the fourteen scenario names
    NoHints,      // the tool button `target` shows no hint
};

struct Step {
    int line; // the line whose text the step uses, or after which it runs
    Op op;
    QString target;
    QString source = {};
    int index = 0;
};

// Every line's targets in the order they are applied.
const std::vector<Step>& lineTable();

// The components the table names (targets and sources that are components of the window), each once.
QStringList componentNames();

// The window's component that a name of the table means (some are built under names of their own); none
// when the window has no such component.
QObject* findComponent(const QObject& window, const QString& name);

// The components the file names that this window does not have: their lines are read and skipped. (The
// perimeter modes, the profile pages' links to inputs and transitions, and a few captions of the power, clock
// and input pages that these pages show in other words or not at all.)
QStringList absentComponents();

// The visible text of a component as the file's lines replace it (a group box's title, a button's or a
// label's text, a menu's title, a memo's whole text, a tab sheet's tab text).
QString captionOf(const QObject* component);

// A menu of the bar whose title the language file gives has no access key of its own ("File"): Alt and
// the title's first letter open it all the same, unless another menu has that letter. The title stays the
// file's text exactly.
void addMenuAccessKeys(QMenuBar* bar, QWidget* window);

// Applies the lines of a valid language file (checked by the reader) to the window. Components the window
// does not have are skipped. With `within`, only the lines for the components inside it are applied: a page
// built after the file was read takes its texts so.
void applyLanguage(TForm1& form, const QStringList& lines, const QWidget* within = nullptr);

// Marks the components, tree nodes and grid headers whose texts the file's lines set: the English translation
// of the rest leaves them as the file says.
void markFileTexts(TForm1& form, const QWidget* within = nullptr);
// The items of the text lists that the file has no line for, in the window's language.
void translateUncoveredTexts(qrx::TextLists& texts);

} // namespace lng
