/*
 * Builds the read-only list of events that act on one relay or output by reading each event source
 * from the configuration image. Each source helper reads its fields through the FieldGroup tables
 * and passes every reaction to a shared Collector. The Collector drops zero reactions and formats
 * each remaining line as the page tag, the reaction name and the event text, separated by tabs.
 * outputEvents calls the helpers in a fixed order, so the lines come out grouped by source.
 */
#include "layout/OutputEvents.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"

#include <string>

namespace qrx::layout {

namespace {

// Tree nodes passed to nodeText for a line's page column. Inputs and profiles count up from their
// first node, so input 3 uses node 16.
constexpr int SchedulerNode = 10;
constexpr int ArmInNode = 12;
constexpr int FirstInputNode = 14;
constexpr int FirstProfileNode = 32;
constexpr int OutputTaskAction = 3; // a task that switches a relay or output

const QString Tab = QStringLiteral("\t");
// The power page has no tree node here, so its page column is this fixed text, already followed by
// its tabs.
const QString PowerPageTag = QStringLiteral("[Питание, температура...]\t\t");

// A reaction code by its item in the reaction list. A code beyond the list (from a newer controller, or a
// damaged file) is shown as its number rather than dropped.
QString reactionText(std::uint64_t code) {
    // Built on the first call and fixed afterwards.
    static const QStringList names = items::reactionCodes();
    return code < std::uint64_t(names.size()) ? names[int(code)] : QString::number(code);
}

// Locates the record's base in the image, then reads the named field's bits inside that record.
std::uint64_t fieldOf(const std::uint8_t* image, const FieldGroup& g, int record, const std::string& name) {
    return readBits(image + g.recordBase(record), g.at(name));
}

// The field of one relay/output in a row of seven reaction lists ("ArmToRele1" … "ArmToRele7").
std::uint64_t reactionFor(const std::uint8_t* image, const FieldGroup& g, int record, const std::string& row,
                          int output) {
    // `output` counts from 0 while the field names count from 1, so output 2 reads "ArmToRele3".
    return fieldOf(image, g, record, row + std::to_string(output + 1));
}

// Gathers the lines of all sources in call order. A reaction of 0 means the source does not act on
// this output, so add writes no line for it.
struct Collector {
    QStringList lines;
    void add(std::uint64_t reaction, const QString& before, const QString& after) {
        if (reaction != 0) lines << before + reactionText(reaction) + Tab + after;
    }
};

void schedulerEvents(Collector& c, const std::uint8_t* image, int output, const NodeText& nodeText) {
    const FieldGroup& g = scheduler();
    // Narrowing this copy to 4 bits makes the comparison below ignore the high nibble. The table's
    // own field is left unchanged.
    Field paramOutput = g.at("TaskParam"); // the task's relay/output is the low nibble
    paramOutput.bits = 4;
    for (int e = 0; e < SchedulerCount; ++e) {
        const std::uint8_t* entry = image + g.recordBase(e);
        // An entry counts only when it is enabled and has at least one day set; a TaskDays of 0
        // never produces a line.
        if (!readBits(entry, g.at("TaskEn")) || !readBits(entry, g.at("TaskDays"))) continue;
        if (readBits(entry, g.at("TaskAction")) != OutputTaskAction) continue;
        if (readBits(entry, paramOutput) != std::uint64_t(output)) continue;
        // Hour and minute are printed without zero padding, so 7:05 appears as "7:5". The row
        // number is e + 1.
        c.add(readBits(entry, g.at("TaskReaction")), QLatin1Char('[') + nodeText(SchedulerNode) + "]\t\t",
              QStringLiteral("В %1:%2 в указанные дни недели, строка № %3")
                  .arg(readBits(entry, g.at("TaskHour")))
                  .arg(readBits(entry, g.at("TaskMinute")))
                  .arg(e + 1));
    }
}

// An act-on pair of the power page: relay/output in one field, reaction in the other.
void powerEvent(Collector& c, const std::uint8_t* image, int output, const char* outField,
                const char* reactionField, const QString& event) {
    const FieldGroup& g = power();
    // The power page has a single record. A pair acts only when its output field holds exactly
    // this output.
    if (fieldOf(image, g, 0, outField) != std::uint64_t(output)) return;
    c.add(fieldOf(image, g, 0, reactionField), PowerPageTag, event);
}

QString temperature(const std::uint8_t* image, const char* levelField) {
    const FieldGroup& g = power();
    // Read as signed, so a level below zero shows as, for example, "-5C".
    return QString::number(readSigned(image + g.recordBase(0), g.at(levelField))) + QLatin1Char('C');
}

void armInEvents(Collector& c, const std::uint8_t* image, int output, const NodeText& nodeText) {
    // Unlike the other sources, the arm input's page text is not put in brackets.
    const QString before = nodeText(ArmInNode) + "\t\t\t";
    const struct {
        const char* row;
        const char* event;
    } rows[] = {{"CDtoRele", "При начале обратного отсчета"},
                {"ArmToRele", "При переходе в режим ОХРАНА"},
                {"DisarmToRele", "При переходе в режим НАБЛЮДЕНИЕ"},
                {"RAtoRele", "При переходе в режим ЗАЩИТА"}};
    // All four rows are in record 0 of the perimeters group. The order of `rows` fixes the order
    // of these lines.
    for (const auto& r : rows)
        c.add(reactionFor(image, perimeters(), 0, r.row, output), before, QString::fromUtf8(r.event));
}

void inputEvents(Collector& c, const std::uint8_t* image, int output, const NodeText& nodeText) {
    // Each input can add two lines, activation first and then deactivation.
    for (int i = 0; i < EditedInputs; ++i) {
        const QString before = QLatin1Char('[') + nodeText(FirstInputNode + i) + "]\t\t\t\t";
        const QString number = QString::number(i + 1);
        c.add(reactionFor(image, inputs(), i, "ActRele", output), before,
              QStringLiteral("При активизации входа ") + number);
        c.add(reactionFor(image, inputs(), i, "PassRele", output), before,
              QStringLiteral("При деактивизации входа ") + number);
    }
}

void profileEvents(Collector& c, const std::uint8_t* image, int output, const NodeText& nodeText) {
    // Profile p takes its page text from node 32 + p and is shown counting from 1.
    for (int p = 0; p < ProfileCount; ++p)
        c.add(reactionFor(image, profiles(), p, "ProfileToR", output),
              QLatin1Char('[') + nodeText(FirstProfileNode + p) + "]\t\t\t",
              QStringLiteral("При активизации профиля ") + QString::number(p + 1));
}

} // namespace

// The order of these calls is the order of the page's lines. Each temperature text is built even
// when its pair does not act.
QStringList outputEvents(const std::uint8_t* image, int output, const NodeText& nodeText) {
    Collector c;
    schedulerEvents(c, image, output, nodeText);
    powerEvent(c, image, output, "TamperActOutN", "TamperActScnN", QStringLiteral("При вскрытии корпуса"));
    powerEvent(c, image, output, "HiBorderOut", "HiBorderScn",
               QStringLiteral("При превышении температуры выше ") + temperature(image, "HiBorderLevel"));
    powerEvent(c, image, output, "LoBorderOut", "LoBorderScn",
               QStringLiteral("При падении температуры ниже ") + temperature(image, "LoBorderLevel"));
    armInEvents(c, image, output, nodeText);
    inputEvents(c, image, output, nodeText);
    profileEvents(c, image, output, nodeText);
    return c.lines;
}

} // namespace qrx::layout
