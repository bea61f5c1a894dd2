#include "window/pages/InputPage.h"

#include "layout/ImageLayout.h"
#include "window/Binding.h"

#include <QFormLayout>

namespace {
constexpr int FirstInputNode = 14;
// The fields this page shows so far.
const char* const BoundFields[] = {"DelayTime"};
} // namespace

InputPage::InputPage(PageHost& h) : TPage(h, "Panel6", "Label10") {
    auto* form = new QFormLayout();
    form->addRow(
        makeWrappedLabel(content, "Label89",
                         QStringLiteral("Задержка формирования тревожного события и управления реле при "
                                        "активизации входа")),
        makeComboBox(content, "ComboBoxDelayTime", {}));
    contentLayout->addLayout(form);
    contentLayout->addStretch(1);
}

void InputPage::load(int node) {
    const qrx::FieldGroup& g = qrx::layout::inputs();
    for (const char* name : BoundFields)
        qrx::loadField(g.at(name), host.store().data() + g.recordBase(node - FirstInputNode), panel());
}

void InputPage::store(int node) {
    const qrx::FieldGroup& g = qrx::layout::inputs();
    for (const char* name : BoundFields)
        qrx::storeField(g.at(name), host.store().data() + g.recordBase(node - FirstInputNode), panel());
}
