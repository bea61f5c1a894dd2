/*
 * Shows a fixed, read-only explanation of profiles: what they hold, the three ways they are
 * applied, and that only checked inputs take a profile's bounds.
 */
#include "window/pages/ProfilesNotePage.h"

#include <QPlainTextEdit>

ProfilesNotePage::ProfilesNotePage(PageHost& h) : TPage(h, nav::PageKind::ProfilesNote) {
    auto* memo = make<QPlainTextEdit>(content, "Memo1");
    memo->setReadOnly(true);
    memo->setPlainText(QStringLiteral(
        "Профиль - это совокупность параметров объединенных в группу: границы тревожной зоны входов и "
        "воздействие на реле и выходы.\n\n"
        "При применении профиля его значения заменяют текущие значения параметров контроллера. Профиль "
        "может быть применен SMS командой (по названию профиля), планировщиком задач или при смене режима "
        "по входу [Arm In].\n\n"
        "Границы тревожной зоны изменяются только у тех входов, для которых в профиле установлен флажок."));
    // Stretch 1 lets the text take all the page's free height.
    contentLayout->addWidget(memo, 1);
}
