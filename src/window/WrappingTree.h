#pragma once

class QTreeView;

// Lets a tree's item texts wrap onto further lines at the tree's width instead of being cut or scrolled
// sideways: a node such as "Питание, температура, индикация, контроль вскрытия" takes two rows' height.
// The vertical scroll bar stays in place so that the width the texts wrap at never changes.
void wrapItemTexts(QTreeView* tree);
