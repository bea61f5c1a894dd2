/*
 * The constructor lays out the delay label and list. load and store copy each field named in
 * BoundFields between the panel's controls and the node's record in form.Store, located through
 * the inputs field group.
 */
#include "pages/InputPage.h"

#include "pages/ImageLayout.h"
#include "window/Binding.h"
#include "window/TForm1.h"

#include <QFormLayout>

namespace {
// Node numbers map to records from zero: node 17 gives recordBase(3).
constexpr int FirstInputNode = 14;
// The fields this page shows so far.
const char* const BoundFields[] = {"DelayTime"};
} // namespace

InputPage::InputPage(TForm1& f) : TPage(f, "Panel6", "Label10") {
    auto* form = new QFormLayout();
    form->addRow(
        makeWrappedLabel(content, "Label89",
                         QStringLiteral("Задержка формирования тревожного события и управления реле при "
                                        "активизации входа")),
        makeComboBox(content, "ComboBoxDelayTime", {}));
    contentLayout->addLayout(form);
    contentLayout->addStretch(1);
}

// load and store walk the same name list, so each field shown is also saved.
void InputPage::load(int node) {
    const qrx::FieldGroup& g = qrx::layout::inputs();
    for (const char* name : BoundFields)
        qrx::loadField(g.at(name), form.Store.data() + g.recordBase(node - FirstInputNode), panel());
}

void InputPage::store(int node) {
    const qrx::FieldGroup& g = qrx::layout::inputs();
    for (const char* name : BoundFields)
        qrx::storeField(g.at(name), form.Store.data() + g.recordBase(node - FirstInputNode), panel());
}
