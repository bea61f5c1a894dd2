#pragma once

// A main window in a scratch folder, with a person's answers scripted: tests set `openAnswer`,
// `saveAnswer` and `replaceAnswer`, and read the warnings the window showed.
#include "store/Text.h"
#include "window/TForm1.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A text field's bytes: the Windows-1251 text, then NUL to the end of the field.
inline QByteArray textField(const QString& text, int size) {
    QByteArray b = qrx::toCp1251(text);
    b.resize(size, '\0');
    return b;
}

struct Warning {
    QString caption;
    QString text;
};

class WindowFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString previousDir;
    std::unique_ptr<TForm1> form;
    QString openAnswer, saveAnswer;
    QMessageBox::StandardButton replaceAnswer = QMessageBox::Yes;
    std::vector<Warning> warnings;
    QString lastSavePreset;
    // The answer to a question about something that cannot be taken back (an empty login), and the
    // questions asked.
    bool riskyAnswer = false;
    std::vector<Warning> riskyQuestions;

    void SetUp() override {
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    DialogHooks hooks() {
        DialogHooks h;
        h.openFile = [this](QWidget*, const QString&, const QString&, const QString&) { return openAnswer; };
        h.saveFile = [this](QWidget*, const QString&, const QString& preset, const QString&) {
            lastSavePreset = preset;
            return saveAnswer;
        };
        h.warning = [this](QWidget*, const QString& caption, const QString& text,
                           QMessageBox::StandardButtons b) {
            warnings.push_back({caption, text});
            return b.testFlag(QMessageBox::Yes) ? replaceAnswer : QMessageBox::Ok;
        };
        h.riskyQuestion = [this](QWidget*, const QString& caption, const QString& text) {
            riskyQuestions.push_back({caption, text});
            return riskyAnswer;
        };
        return h;
    }

    // Creates the window and runs its start-up handler, as the program does.
    TForm1& start() {
        form = std::make_unique<TForm1>(hooks());
        form->FormCreate();
        return *form;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // What a test set on the page of `node` must come back after leaving and entering the page, after saving
    // a configuration file, restoring the factory configuration and opening the file again (`afterNew` may
    // check the factory values in between), and after closing the window and starting it again in the same
    // folder.
    void expectKeptThroughPageFileAndRestart(int node, const std::function<void(const char* when)>& expect,
                                             const std::function<void()>& afterNew = {}) {
        const int other = node == 1 ? 2 : 1;
        form->selectNode(other);
        form->selectNode(node);
        expect("page change");

        saveAnswer = openAnswer = path(QStringLiteral("kept.cnt"));
        form->FileSave1Execute();
        form->FileNew1Execute();
        if (afterNew) afterNew();
        form->FileOpen1Execute();
        ASSERT_TRUE(warnings.empty());
        expect("file");

        ASSERT_TRUE(form->close());
        form.reset();
        start();
        form->selectNode(node);
        expect("restart");
    }

    // Lists hold `count` items, item `index` reading `item`.
    struct ListItem {
        const char* list;
        int count;
        int index;
        const char* item;
    };
    void expectListItems(std::initializer_list<ListItem> items) const {
        for (const ListItem& i : items) {
            auto* list = ctl<QComboBox>(i.list);
            ASSERT_NE(nullptr, list) << i.list;
            EXPECT_EQ(i.count, list->count()) << i.list;
            EXPECT_EQ(QString::fromUtf8(i.item), list->itemText(i.index)) << i.list << " item " << i.index;
        }
    }

    // A control of any page: pages are built when first shown, so one not shown yet is built here.
    template <class W> W* ctl(const char* name) const {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        if (!w) {
            form->buildAllPages();
            w = form->findChild<W*>(QString::fromLatin1(name));
        }
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
};
