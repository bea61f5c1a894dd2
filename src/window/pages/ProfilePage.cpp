/*
 * Edits one profile record at a time in the shared store: a name, each profile input's enabled
 * flag with its upper and lower alarm bounds, and a reaction for each output. The constructor lays
 * out the name, the reaction lists and an empty bounds box. BuildProfileRows must then fill that
 * box, because the handlers, load and store reach the rows only through profileRows(). load copies
 * the record into the controls and store writes them back. In between, the bar handlers keep each
 * lower bound at or below its upper bound and relabel the row using its input's current type and
 * range.
 */
#include "window/pages/ProfilePage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSlider>

#include <cstring>
#include <optional>

using namespace qrx;

namespace {

// This is each bar's range, and the stored bound is the bar position itself; boundText maps
// 0..RawMax onto the input's scale.
constexpr int RawMax = 4095; // bounds are raw 12-bit measurements
constexpr int RowCount = layout::EditedInputs;

// Geometry of the bound rows: two columns, four rows deep. The value labels are wide enough for a
// four-digit analogue value with sign, decimals and unit ("-0.0001234° C"), so the right column starts
// further right than the classic 264 pixels.
constexpr int RowPitch = 56;
constexpr int LeftColumnX = 8, RightColumnX = 300;
constexpr int ValueX = 200, ValueWidth = 84;

// Input types as the input's type list orders them.
enum SensorType { TypeOff = 0, TypeDiscrete = 1, TypeAnalogue = 2, TypeRtd02 = 3, TypeRtd03 = 4 };

const QString Volts = QStringLiteral(" В");
const QString Degrees = QStringLiteral("° C");

struct RowFields {
    const Field& enabled;
    const Field& lo;
    const Field& hi;
};

// The fields of profile-input entry `row` (0-based).
RowFields rowFields(int row) {
    const FieldGroup& g = layout::profiles();
    // Field names are numbered from 1, so row 0 reads ProfInEn1, ProfLoBarrier1 and
    // ProfHiBarrier1.
    const std::string n = std::to_string(row + 1);
    return {g.at("ProfInEn" + n), g.at("ProfLoBarrier" + n), g.at("ProfHiBarrier" + n)};
}

// A bound as the input of that type measures it; nothing for a type without a display.
std::optional<QString> boundText(int type, int x, double minVal, double maxVal) {
    // The bound is mapped linearly onto the input's own range: with minVal 0, maxVal 100 and x
    // 2048 this is about 50.01. Only the analogue and TypeRtd03 cases use it.
    const double scaled = minVal + x * (maxVal - minVal) / RawMax;
    switch (type) {
    case TypeOff:
    case TypeDiscrete:
        // Off and discrete inputs show the raw value as 0..10 volts: x 4095 gives 10 and x 2048
        // about 5.
        return formatGeneral(x * 10.0 / RawMax, 3) + Volts;
    case TypeAnalogue:
        return formatGeneral(scaled, 4);
    // Integer division truncates before the scaling to hundredths. For x 4095 the code computes
    // 5567900 / 196 = 28407, which becomes 284.07; for x 0 it computes -984100 / 196 = -5020,
    // which becomes -50.2.
    case TypeRtd02:
        // The sensor's characteristic in hundredths of a degree, whole hundredths as the controller counts.
        return formatGeneral(((x & RawMax) * 1600 - 984100) / 196 * 0.01, 3) + Degrees;
    case TypeRtd03:
        return formatGeneral(scaled, 4) + Degrees;
    // For any other type the row's labels keep whatever text they showed before.
    default:
        return std::nullopt;
    }
}

} // namespace

ProfilePage::ProfilePage(PageHost& h) : TPage(h, nav::PageKind::Profile) {
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(8);
    nameRow->addWidget(makeLabel(content, "LabelProfileName", QStringLiteral("Название профиля")));
    auto* name = makeComboBox(content, layout::profiles().at("ProfileName").control.c_str(),
                              items::profileNameSuggestions(), true);
    name->lineEdit()->setMaxLength(16);
    name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    name->setMinimumContentsLength(17);
    nameRow->addWidget(name);
    nameRow->addStretch(1);
    contentLayout->addLayout(nameRow);

    auto* bounds = makeGroupBox(content, "ProfInputsGroupBox", QStringLiteral(" Границы тревожной зоны "));
    // The box is fixed to fit both columns and four rows: 300 + 200 + 84 + 6 = 590 pixels wide and
    // 4 × 56 + 20 = 244 high, so the absolutely placed rows are not clipped.
    bounds->setFixedSize(RightColumnX + ValueX + ValueWidth + 6, 4 * RowPitch + 20);
    contentLayout->addWidget(bounds, 0, Qt::AlignLeft);

    // The seven lists in two rows of caption and list pairs, relays first.
    auto* actions =
        makeGroupBox(content, "GroupBoxProfileToR", QStringLiteral(" Воздействие на реле / выходы "));
    auto* grid = new QGridLayout(actions);
    grid->setContentsMargins(4, 4, 4, 6); // four pairs to a row fill the page's width
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    constexpr int PairsPerRow = 4;
    const QStringList outputs = items::outputIndexes();
    for (int o = 0; o < layout::OutputCount; ++o) {
        const Field& f = layout::profiles().at("ProfileToR" + std::to_string(o + 1));
        // Caption and list share a row in neighbouring columns: o = 5 goes to row 1, with its
        // caption in column 2 and its list in column 3.
        const int row = o / PairsPerRow, column = 2 * (o % PairsPerRow);
        auto* caption =
            makeLabel(actions, qPrintable(QStringLiteral("LabelProfileToR%1").arg(o + 1)), outputs[o]);
        grid->addWidget(caption, row, column);
        grid->addWidget(makeComboBox(actions, f.control.c_str(), items::reactionCodes()), row, column + 1);
        // Widening every caption column after the first leaves a 10-pixel gap between one pair's
        // list and the next pair's caption.
        if (column > 0) grid->setColumnMinimumWidth(column, caption->sizeHint().width() + 10);
    }
    contentLayout->addWidget(actions, 0, Qt::AlignLeft);
    contentLayout->addStretch(1);
}

void ProfilePage::BuildProfileRows() {
    auto* box = ctl<QGroupBox>("ProfInputsGroupBox");
    // Each bar carries its row index in the tag property, which the handlers read to find the
    // row's other bar. Ticks fall every 409 steps.
    auto bar = [box](int i, QSlider::TickPosition ticks, int x, int y) {
        auto* b = new QSlider(Qt::Horizontal, box);
        b->setRange(0, RawMax);
        b->setTickPosition(ticks);
        b->setTickInterval(RawMax / 10);
        b->setGeometry(x, y, 153, 20); // room for the whole handle beside the ticks
        b->setProperty("tag", i);
        return b;
    };
    auto label = [box](const QString& text, int x, int y, int width) {
        QLabel* l = plainLabel(box, text);
        l->setGeometry(x, y, width, 14);
        return l;
    };
    ProfileInputRows& rows = profileRows();
    for (int i = 0; i < RowCount; ++i) {
        // Rows fill left, then right: i = 5 goes in the right column at x 300, in the third row
        // down at y offset 112.
        const int b = (i / 2) * RowPitch;
        const int x = (i % 2 == 0) ? LeftColumnX : RightColumnX;
        auto* check = new QCheckBox(QString::number(i + 1), box);
        check->setObjectName(QStringLiteral("CheckBoxProfIn%1").arg(i + 1));
        check->setGeometry(x, b + 36, 33, 17);
        auto* hi = bar(i, QSlider::TicksBelow, x + 44, b + 24);
        hi->setObjectName(QStringLiteral("TrackBarProfHi%1").arg(i + 1));
        auto* lo = bar(i, QSlider::TicksAbove, x + 44, b + 45);
        lo->setObjectName(QStringLiteral("TrackBarProfLo%1").arg(i + 1));
        auto* hiValue = label(QStringLiteral(" "), x + ValueX, b + 25, ValueWidth);
        hiValue->setObjectName(QStringLiteral("LabelProfHi%1").arg(i + 1));
        auto* loValue = label(QStringLiteral(" "), x + ValueX, b + 49, ValueWidth);
        loValue->setObjectName(QStringLiteral("LabelProfLo%1").arg(i + 1));
        // The letters end where the bars begin; "Н" is wider than the form's 8 pixels in our font.
        label(QStringLiteral("В"), x + 34, b + 25, 10);
        label(QStringLiteral("Н"), x + 34, b + 49, 10);
        rows.ProfInEnBoxes[i] = check;
        rows.ProfHiBars[i] = hi;
        rows.ProfLoBars[i] = lo;
        rows.ProfHiLabels[i] = hiValue;
        rows.ProfLoLabels[i] = loValue;
        connect(hi, &QSlider::valueChanged, this, [this, hi] { ProfHiBarChange(hi); });
        connect(lo, &QSlider::valueChanged, this, [this, lo] { ProfLoBarChange(lo); });
    }
}

void ProfilePage::ProfHiBarChange(QSlider* bar) {
    // When the upper bound drops below the lower one, the lower bar follows it down. Its own
    // valueChanged then runs ProfLoBarChange, which finds the pair equal and only refreshes the
    // row.
    const int row = bar->property("tag").toInt();
    QSlider* lo = profileRows().ProfLoBars[row];
    if (bar->value() < lo->value()) lo->setValue(bar->value());
    ShowProfileRow(row);
}

void ProfilePage::ProfLoBarChange(QSlider* bar) {
    const int row = bar->property("tag").toInt();
    QSlider* hi = profileRows().ProfHiBars[row];
    // Mirror of ProfHiBarChange: lifting the lower bound above the upper one pushes the upper
    // bound up to match.
    if (bar->value() > hi->value()) hi->setValue(bar->value());
    ShowProfileRow(row);
}

void ProfilePage::ShowProfileRow(int row) {
    const FieldGroup& in = layout::inputs();
    // Profile row `row` reads input record `row` from the store, so a change to that input's type
    // or range alters how these bounds read at the next refresh.
    const std::uint8_t* input = host.store().data() + in.recordBase(row);
    const int type = static_cast<int>(readBits(input, in.at("SensType")));
    const double minVal = readFloat(input, in.at("MinVal"));
    const double maxVal = readFloat(input, in.at("MaxVal"));
    const ProfileInputRows& rows = profileRows();
    const struct {
        QSlider* bar;
        QLabel* value;
    } bounds[] = {{rows.ProfHiBars[row], rows.ProfHiLabels[row]},
                  {rows.ProfLoBars[row], rows.ProfLoLabels[row]}};
    for (const auto& b : bounds)
        if (const auto text = boundText(type, b.bar->value(), minVal, maxVal)) b.value->setText(*text);
}

void ProfilePage::load(int node) {
    const FieldGroup& g = layout::profiles();
    const int p = layout::recordOf(node);
    std::uint8_t* record = host.store().data() + g.recordBase(p);
    const Field& name = g.at("ProfileName");
    // The zero is written into the store's own copy before loadFields reads it, so the name never
    // runs past the field's last byte.
    record[name.offset + name.size - 1] = 0; // a name without its terminating zero ends at 16 characters
    loadFields(g, p, host.store(), panel());
    ProfileInputRows& rows = profileRows();
    for (int i = 0; i < RowCount; ++i) {
        const RowFields f = rowFields(i);
        // Setting hi before lo lets the bar handlers restore lower ≤ upper whatever the previous
        // node left. A hi below the old lo drags lo down, and a stored lo above the stored hi
        // pushes hi up.
        rows.ProfInEnBoxes[i]->setChecked(readBits(record, f.enabled));
        rows.ProfHiBars[i]->setValue(static_cast<int>(readBits(record, f.hi)));
        rows.ProfLoBars[i]->setValue(static_cast<int>(readBits(record, f.lo)));
    }
    // Every row is refreshed once all bars are set. valueChanged does not fire for a bar that
    // keeps its previous position, and the input's type or range may have changed since the last
    // refresh.
    for (int i = 0; i < RowCount; ++i)
        ShowProfileRow(i);
}

void ProfilePage::store(int node) {
    const FieldGroup& g = layout::profiles();
    const int p = layout::recordOf(node);
    // The general fields go through storeFields first. The row bits are then written into the same
    // record: bar positions 0..4095 and the check boxes as 0 or 1.
    storeFields(g, p, host.store(), panel());
    std::uint8_t* record = host.store().data() + g.recordBase(p);
    const ProfileInputRows& rows = profileRows();
    for (int i = 0; i < RowCount; ++i) {
        const RowFields f = rowFields(i);
        writeBits(record, f.enabled, rows.ProfInEnBoxes[i]->isChecked() ? 1 : 0);
        writeBits(record, f.hi, static_cast<std::uint64_t>(rows.ProfHiBars[i]->value()));
        writeBits(record, f.lo, static_cast<std::uint64_t>(rows.ProfLoBars[i]->value()));
    }
}
