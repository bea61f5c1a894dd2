#pragma once

#include <QLabel>
#include <QObject>
#include <QVBoxLayout>
#include <QWidget>

#include "window/Navigation.h"
#include "window/PageHost.h"
#include "window/Widgets.h"

// One page panel of the page area and the code that moves its controls to and from the store. A page may
// serve several tree nodes (the eight connections share one panel); `node` says which one is meant.
class TPage : public QObject {
public:
    // Builds the panel of a kind of page with its title label (when the page has one); the content sits in
    // a scroll area, for a page area smaller than the page.
    TPage(PageHost& host, nav::PageKind kind);

    const nav::PageKind kind;

    QWidget* panel() const { return panel_; }
    QLabel* title() const { return title_; }

    // Fills the page's lists (and builds its tables) from the item tables: at start, before the language
    // file may replace their items, or when the page is first built after that.
    virtual void fillLists() {}
    virtual void prepare(int /*node*/) {}
    virtual void load(int /*node*/) {}
    virtual void store(int /*node*/) {}

protected:
    template <class W> W* ctl(const char* name) const { return component<W>(panel_, name); }
    // Replaces the items of the page's list `name`.
    void fillList(const char* name, const QStringList& items) const;

    PageHost& host;
    QWidget* content = nullptr; // parent of the page's controls
    QVBoxLayout* contentLayout = nullptr;
    // Below the scrolling content, always in view (a command's status and progress).
    QVBoxLayout* footerLayout = nullptr;

private:
    QWidget* panel_ = nullptr;
    QLabel* title_ = nullptr;
};
