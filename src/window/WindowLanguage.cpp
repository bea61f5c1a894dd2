/*
 * Switches the window's texts between Russian, as the code writes them, and English. use() swaps
 * the installed translators, and translated() maps one Russian text in three steps: a direct
 * lookup, then one of the fixed patterns with each captured part translated in turn, then line by
 * line. translateWidgets() walks a widget tree and rewrites each visible text that contains
 * Cyrillic, except where the language file set it; such texts are marked by a property or by an
 * item role or tab data. The current language and the owned list of installed translators are
 * shared by all these functions. translateWindowsWhenShown() adds an application-wide filter that
 * calls translateWidgets() on each window as it is shown, but only in English.
 */
#include "window/WindowLanguage.h"

#include "store/Translated.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <vector>

namespace windowlanguage {

namespace {

// The texts made at run time of a fixed text and a variable part (a name, a number, a path): the
// translation holds each pattern once, and translated() finds the pattern a text was made from.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("qrxconf", "Устройство %1 не поддерживается"),
    QT_TRANSLATE_NOOP("qrxconf", "Версия %1 не поддерживается"),
    QT_TRANSLATE_NOOP("qrxconf", "Невозможно сохранить файл %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Резервная копия конфигурации контроллера сохранена: %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Баланс лицевого счета: %1"),
    QT_TRANSLATE_NOOP("qrxconf", "%1 В"),
    QT_TRANSLATE_NOOP("qrxconf", "Профиль %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Соединение %1"),
    QT_TRANSLATE_NOOP("qrxconf", "сценарий %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Применить профиль %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Вх. %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Вх.%1"),
    QT_TRANSLATE_NOOP("qrxconf", "ОХРАНА %1"),
    QT_TRANSLATE_NOOP("qrxconf", "НАБЛЮДЕНИЕ %1"),
    QT_TRANSLATE_NOOP("qrxconf", "%1 Сек."),
    QT_TRANSLATE_NOOP("qrxconf", "код %1"),
    QT_TRANSLATE_NOOP("qrxconf", "адрес %1, %2 байт"),
    QT_TRANSLATE_NOOP("qrxconf", "Отчет сохранен в файл\n%1"),
    QT_TRANSLATE_NOOP("qrxconf", "Байты без имени: %1"),
    QT_TRANSLATE_NOOP("qrxconf", "Файл %1 не прошёл проверку и сохранён как %2."),
    QT_TRANSLATE_NOOP("qrxconf", "Файл %1 не прошёл проверку и не может быть переименован; программа его не "
                                 "перезапишет."),
    QT_TRANSLATE_NOOP("qrxconf", "Невозможно сохранить файл %1.\nИзменения конфигурации будут потеряны. "
                                 "Закрыть программу?"),
    QT_TRANSLATE_NOOP("qrxconf", "Не удалось сохранить резервную копию в %1.%2 Программирование отменено."),
    QT_TRANSLATE_NOOP("qrxconf",
                      "Контроллер аппаратной версии %1 не поддерживает функцию передачи данных CSD."),
    QT_TRANSLATE_NOOP("qrxconf", "На вкладке \"Соединение %1\", установите параметр \"Тип соединения\" в "
                                 "состояние отличное от \"Pathorix\"."),
    QT_TRANSLATE_NOOP("qrxconf",
                      "Запущен ModemManager: он опрашивает каждый новый USB-COM адаптер как модем и "
                      "может занять порт. Если порт контроллера занят или не отвечает, остановите его: "
                      "%1"),
    QT_TRANSLATE_NOOP("qrxconf",
                      "Запущен brltty: он захватывает некоторые USB-COM адаптеры как дисплеи Брайля, и "
                      "их порт исчезает. Если дисплей Брайля здесь не нужен, удалите его: %1"),
    QT_TRANSLATE_NOOP("qrxconf",
                      "У пользователя нет прав на доступ к порту %1, и группа порта их не дает: читать "
                      "и писать в него может только владелец."),
    QT_TRANSLATE_NOOP("qrxconf",
                      "У пользователя пока нет прав на доступ к порту %1. Порт принадлежит группе %2, в "
                      "которую пользователь добавлен уже после входа в систему; группа действует только "
                      "с нового входа: выйдите из системы и войдите заново (или перезагрузите "
                      "компьютер)."),
    QT_TRANSLATE_NOOP("qrxconf",
                      "У пользователя нет прав на доступ к порту %1. Порт принадлежит группе %2: "
                      "добавьте пользователя в эту группу командой\n%3\nи войдите в систему заново "
                      "(новая группа действует только с нового входа)."),
};

// A pattern's source, the anchored expression built from it, and which placeholder each capture
// group fills.
struct Pattern {
    QString source;
    QRegularExpression match;
    std::vector<int> numbers; // the placeholder of each captured part, in the order they stand
};

// Built once, on first use. The literal text between placeholders is escaped, and each placeholder
// becomes a lazy capture. For example, "адрес %1, %2 байт" becomes ^адрес ([^\n]+?), ([^\n]+?)
// байт$ with numbers {1, 2}.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list = [] {
        std::vector<Pattern> l;
        // Only %1..%9 count as placeholders, the same single digits that filledIn() replaces.
        static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
        for (const char* p : Patterns) {
            Pattern pattern{QString::fromUtf8(p), {}, {}};
            QString expression = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = placeholder.globalMatch(pattern.source); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // A part never spans lines: "Профиль %1" must not take a note that begins "Профиль - это".
                expression += QRegularExpression::escape(pattern.source.mid(at, m.capturedStart() - at)) +
                              QStringLiteral("([^\\n]+?)");
                // Captures are numbered by position, but the placeholder digit is kept. A source
                // reading "%2 … %1" therefore sends capture 1 to part 2.
                pattern.numbers.push_back(m.captured(1).toInt());
                at = m.capturedEnd();
            }
            expression += QRegularExpression::escape(pattern.source.mid(at)) + QLatin1Char('$');
            pattern.match = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
            l.push_back(std::move(pattern));
        }
        return l;
    }();
    return list;
}

// Starts as Russian, so nothing is translated until use() picks English.
Language language = Language::Russian;
// Translators this file created and installed; use() removes and deletes them before installing
// others.
std::vector<QTranslator*> installed;

// Only the Cyrillic block U+0400..U+04FF counts. Texts without it (numbers, paths, English) are
// never looked up.
bool hasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04ff) return true;
    return false;
}

// The window's own translation first, then the core's (field captions, list items, status texts), which
// holds what both show.
QString lookUp(const QString& text) {
    const QByteArray source = text.toUtf8();
    // Qt's translate() returns the source unchanged when it has no entry, so a different result
    // means the window's translation has the text.
    const QString own = QCoreApplication::translate(Context, source.constData());
    return own != text ? own : qrx::translated(text);
}

// %1..%9 of `translation` replaced by the parts, each once, whatever the parts themselves hold.
QString filledIn(const QString& translation, const std::vector<QString>& parts) {
    QString out;
    for (qsizetype i = 0; i < translation.size(); ++i) {
        const QChar c = translation[i];
        if (c == QLatin1Char('%') && i + 1 < translation.size() && translation[i + 1] >= QLatin1Char('1') &&
            translation[i + 1] <= QLatin1Char('9')) {
            // A digit from 1 to 9, so it always indexes within the ten-entry parts that
            // translated() passes.
            const size_t n = translation[i + 1].digitValue();
            // A placeholder with no captured part (a null entry) is left in the output as "%n".
            if (n < parts.size() && !parts[n].isNull()) {
                out += parts[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The name of the dynamic property that holds the text the language file set on a component.
constexpr char FileTextProperty[] = "languageFileText";

// A text the language file set and that still stands (a page may write its own text there later).
bool isFileText(const QObject* o, const QString& shown) {
    const QVariant fileText = o->property(FileTextProperty);
    return fileText.isValid() && fileText.toString() == shown;
}
bool hasFileTexts(const QObject* o) {
    return o->property(FileTextProperty).isValid();
}

// Calls the setter only for Cyrillic texts that actually got a translation. Untranslated texts are
// never set again, and set() is not called with an unchanged value.
template <class Set> void setIfTranslated(const QString& text, Set set) {
    if (!hasCyrillic(text)) return;
    const QString t = translated(text);
    if (t != text) set(t);
}

void translateAction(QAction* a) {
    // The action's own text keeps the file's line. Its tool tip and status tip are translated
    // regardless.
    if (!isFileText(a, a->text())) setIfTranslated(a->text(), [a](const QString& t) { a->setText(t); });
    setIfTranslated(a->toolTip(), [a](const QString& t) { a->setToolTip(t); });
    setIfTranslated(a->statusTip(), [a](const QString& t) { a->setStatusTip(t); });
    if (QMenu* m = a->menu(); m && !isFileText(m, m->title()))
        setIfTranslated(m->title(), [m](const QString& t) { m->setTitle(t); });
}

void translateWidget(QWidget* w) {
    if (w->isWindow()) setIfTranslated(w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
    setIfTranslated(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    if (auto* e = qobject_cast<QLineEdit*>(w))
        setIfTranslated(e->placeholderText(), [e](const QString& t) { e->setPlaceholderText(t); });
    if (auto* m = qobject_cast<QMenu*>(w); m && !isFileText(m, m->title()))
        setIfTranslated(m->title(), [m](const QString& t) { m->setTitle(t); });
    if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        // A loop that runs at most once: it visits the header item only when there is one.
        for (QTreeWidgetItem* h = tree->headerItem(); h; h = nullptr)
            for (int c = 0; c < h->columnCount(); ++c)
                setIfTranslated(h->text(c), [h, c](const QString& t) { h->setText(c, t); });
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem* item = *it;
            // A node marked with FileTextRole in column 0 keeps all of its columns.
            if (item->data(0, FileTextRole).toBool()) continue;
            for (int c = 0; c < item->columnCount(); ++c)
                setIfTranslated(item->text(c), [item, c](const QString& t) { item->setText(c, t); });
        }
    }
    if (auto* l = qobject_cast<QLabel*>(w); l && !isFileText(l, l->text()))
        setIfTranslated(l->text(), [l](const QString& t) { l->setText(t); });
    // A tool button with a default action is skipped: its text is the action's, and
    // translateAction() handles that.
    if (auto* b = qobject_cast<QAbstractButton*>(w);
        b && !isFileText(b, b->text()) &&
        !(qobject_cast<QToolButton*>(w) && static_cast<QToolButton*>(w)->defaultAction()))
        setIfTranslated(b->text(), [b](const QString& t) { b->setText(t); });
    if (auto* g = qobject_cast<QGroupBox*>(w); g && !isFileText(g, g->title()))
        setIfTranslated(g->title(), [g](const QString& t) { g->setTitle(t); });
    // A list the file fills keeps the file's items.
    if (auto* c = qobject_cast<QComboBox*>(w); c && !hasFileTexts(c))
        for (int i = 0; i < c->count(); ++i)
            setIfTranslated(c->itemText(i), [c, i](const QString& t) { c->setItemText(i, t); });
    if (auto* bar = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < bar->count(); ++i)
            if (!bar->tabData(i).toBool())
                setIfTranslated(bar->tabText(i), [bar, i](const QString& t) { bar->setTabText(i, t); });
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        auto translateItem = [](QTableWidgetItem* item) {
            // Header items and cells may be null, and are skipped then. So are items marked with
            // FileTextRole.
            if (item && !item->data(FileTextRole).toBool())
                setIfTranslated(item->text(), [item](const QString& t) { item->setText(t); });
        };
        for (int c = 0; c < table->columnCount(); ++c)
            translateItem(table->horizontalHeaderItem(c));
        for (int r = 0; r < table->rowCount(); ++r)
            translateItem(table->verticalHeaderItem(r));
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                translateItem(table->item(r, c));
    }
    if (auto* list = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            setIfTranslated(list->item(i)->text(),
                            [item = list->item(i)](const QString& t) { item->setText(t); });
    // Only read-only memos are translated; an editable memo holds what the user typed.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w);
        memo && memo->isReadOnly() && !isFileText(memo, memo->toPlainText()))
        setIfTranslated(memo->toPlainText(), [memo](const QString& t) { memo->setPlainText(t); });
}

class ShownWindows : public QObject {
public:
    using QObject::QObject;
    // Always returns false, so the Show event still reaches the window. Windows appearing while
    // Russian is chosen are left alone.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && english())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) translateWidgets(w);
        return false;
    }
};

} // namespace

// Earlier translators are removed and deleted first, so languages never stack. Russian installs
// Qt's own Russian texts from Qt's translations folder. English installs the window's translation
// from the ":/i18n" resource, then the core's from ":/qrxctl".
bool use(Language chosen) {
    for (QTranslator* t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    language = chosen;
    // Russian: Qt's own texts from the system's translation. English: Qt's own texts are English as built,
    // ours from the embedded translation.
    const auto [name, folder] =
        chosen == Language::Russian
            ? std::pair{QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}
            : std::pair{QStringLiteral("qrxconf_en"), QStringLiteral(":/i18n")};
    auto install = [](const QString& file, const QString& in) {
        // Parented to the application. On failure it is deleted at once and is not recorded.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(file, in) || !QCoreApplication::installTranslator(translator)) {
            delete translator;
            return false;
        }
        installed.push_back(translator);
        return true;
    };
    // When the first translation fails, the core's translation is not tried, and false is
    // returned.
    if (!install(name, folder)) return false;
    // The core's texts (field captions and values in the differences list and the report) in English, from
    // the translation qrxctl speaks with.
    return chosen == Language::Russian || install(QStringLiteral("qrxctl_en"), QStringLiteral(":/qrxctl"));
}

Language current() {
    return language;
}

// Order matters: a direct entry wins over a pattern, and the first matching pattern in Patterns
// wins over later ones. Example: "Профиль 3" has no direct entry, so it matches "Профиль %1" with
// part "3". translated("3") returns "3" unchanged, and that fills %1 in the translation of
// "Профиль %1".
QString translated(const QString& text) {
    if (language == Language::Russian || !hasCyrillic(text)) return text;
    if (const QString t = lookUp(text); t != text) return t;
    for (const Pattern& p : patterns()) {
        const QRegularExpressionMatch m = p.match.match(text);
        if (!m.hasMatch()) continue;
        // Indexed by placeholder digit 1..9; entry 0 and any unused digit stay null.
        std::vector<QString> parts(10);
        for (size_t i = 0; i < p.numbers.size(); ++i)
            parts[p.numbers[i]] = translated(m.captured(int(i) + 1));
        return filledIn(lookUp(p.source), parts);
    }
    // Reached only when no pattern matched the whole text. Since captures never cross a line
    // break, a multi-line text built from a pattern is handled here one line at a time. Each line
    // has no '\n', so the recursion ends.
    if (text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines)
            l = translated(l);
        return lines.join(QLatin1Char('\n'));
    }
    return text;
}

// A null component is ignored.
void markFileText(QObject* component, const QString& text) {
    if (component) component->setProperty(FileTextProperty, text);
}

// The root first, then every descendant widget, then every descendant action. findChildren
// searches recursively.
void translateWidgets(QWidget* root) {
    if (language == Language::Russian || !root) return;
    translateWidget(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        translateWidget(w);
    for (QAction* a : root->findChildren<QAction*>())
        translateAction(a);
}

void translateWindowsWhenShown() {
    // Static, so the filter is created and installed only on the first call. The application owns
    // it as its parent.
    static ShownWindows* filter = nullptr;
    if (filter) return;
    filter = new ShownWindows(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

QByteArray englishLanguageFile() {
    QFile file(QStringLiteral(":/lng/en/lng.txt"));
    // An empty array when the resource cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace windowlanguage
