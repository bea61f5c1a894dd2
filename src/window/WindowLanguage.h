#pragma once

#include <QString>

class QObject;
class QWidget;

// The window speaks Russian as built, or English: the language file then gives the texts it has lines for,
// and the project's translation (translations/qrxconf_en.ts, Russian sources) gives the rest, with Qt's own
// texts left in English. In Russian, Qt's own texts come from the system's Qt translations.
namespace windowlanguage {

enum class Language { Russian, English };

// The context of every translated text: the texts are the window's, wherever in the code they are made.
inline constexpr char Context[] = "qrxconf";

// Installs the translations of `language` in place of those installed before (several windows in one test
// run may speak both). Returns whether all were found.
bool use(Language language);
Language current();
inline bool english() {
    return current() == Language::English;
}

// The text in the window's language: a text of the translation as it stands, a text made of one of the
// translation's patterns ("Версия %1 не поддерживается") with its parts translated in turn, or the text line
// by line. Texts without a translation (and every text in Russian) come back as they are.
QString translated(const QString& text);

// Marks a component whose visible text (caption, title, items) the language file set to `text`: the file's
// line is shown as it is, whatever it says, as long as it stands.
void markFileText(QObject* component, const QString& text);
// Marks a tree node's text as the language file's.
inline constexpr int FileTextRole = 0x0100 + 0x4c; // Qt::UserRole + 'L'

// In English, translates every visible text of `root` and of the widgets and actions in it that the language
// file does not set: labels, buttons, group boxes, list items, tabs, tree nodes, grid cells and headers,
// read-only memos, tool tips, window titles, menus and their entries. Does nothing in Russian.
void translateWidgets(QWidget* root);

// In English, translates each window (dialog, message box) as it is shown; installed once per application.
void translateWindowsWhenShown();

// The shipped English language file (the resource the "Язык / Language" menu writes as lng.txt).
QByteArray englishLanguageFile();

} // namespace windowlanguage
