/*
 * Builds the static tables that describe the controller's configuration image, one FieldGroup per
 * region, each a list of Field rows giving the row's name, bound control, byte offset, bit
 * placement, encoding, factory default, captions and page. Each make* function builds its rows
 * with the chaining builder F and the small helpers beside it, then attaches page placement with
 * onPage. QRX_GROUP wraps each maker in an accessor that builds its table once, on first call, and
 * returns the same object afterwards. imageGroups lists the groups in a fixed order, without
 * sysPar. schedulerActionItem and encodeScenario read and write raw scheduler and scenario records
 * through the fields of those tables.
 */
#include "layout/ImageLayout.h"

#include "layout/ItemLists.h"
#include "layout/TreeNodes.h"
#include "store/ConfigurationStore.h"

#include <string>

namespace qrx::layout {
namespace {

// Small builders so that each table row reads like the documentation's row.
struct F {
    // The row under construction: each setter changes it and returns *this so calls chain, and the
    // conversion operator hands out a copy.
    Field f;
    // Only identity and bit placement are set here; every other member keeps its Field default
    // (size 1, def 0, node GroupPage, no range, no pair) until a setter changes it.
    F(std::string name, std::string control, int offset, int bit, int bits, Enc enc) {
        f.name = std::move(name);
        f.control = std::move(control);
        f.offset = offset;
        f.bit = bit;
        f.bits = bits;
        f.enc = enc;
    }
    F& def(std::int64_t v) {
        f.def = v;
        return *this;
    }
    // One entry serves every record; several entries give one per record, as the output and
    // profile names do.
    F& defText(std::vector<std::string> t) {
        f.defText = std::move(t);
        return *this;
    }
    F& defFloat(double v) {
        f.defFloat = v;
        return *this;
    }
    // Appends, so repeated calls build up several runs; ServerBlock uses five of them.
    F& defBytesAt(int at, std::vector<std::uint8_t> bytes) {
        f.defBytes.emplace_back(at, std::move(bytes));
        return *this;
    }
    // Record r's default becomes r, so connection record 3's GroupNum starts at item 3.
    F& recordIndexDefault() {
        f.defIsRecordIndex = true;
        return *this;
    }
    F& hide() {
        f.hidden = true;
        return *this;
    }
    F& trim(Trim t) {
        f.trim = t;
        return *this;
    }
    F& strip() {
        f.stripSpaces = true;
        return *this;
    }
    // Replaces any earlier caption with a single one shared by all records.
    F& cap(std::string c) {
        f.caption = {std::move(c)};
        return *this;
    }
    // One caption per record, indexed by record number; the outputs give seven.
    F& caps(std::vector<std::string> perRecord) {
        f.caption = std::move(perRecord);
        return *this;
    }
    F& detail(std::string d) {
        f.detail = std::move(d);
        return *this;
    }
    F& items(ItemList list) {
        f.items = list;
        return *this;
    }
    F& unit(std::string u) {
        f.unit = std::move(u);
        return *this;
    }
    F& show(Show how) {
        f.show = how;
        return *this;
    }
    // Overrides the group's placement for this field only: a tree node number, GroupPage or
    // NoPage.
    F& page(int node) {
        f.node = node;
        return *this;
    }
    // Stored as {min, max}; a max below min would mean no range but the bits'.
    F& range(std::int64_t min, std::int64_t max) {
        f.range = {min, max};
        return *this;
    }
    // This field becomes the lower bound and `upper` names the other field of the same record; gap
    // counts stored values.
    F& lowerOf(std::string upper, int gap = 0) {
        f.pair = {std::move(upper), false, gap};
        return *this;
    }
    F& upperOf(std::string lower, int gap = 0) {
        f.pair = {std::move(lower), true, gap};
        return *this;
    }
    // Lets an F go straight into a vector<Field> or a braced field list without an explicit .f.
    operator Field() const { return f; }
};

// The helpers fix the encoding and usual width, so each table row only gives what differs.
F list(std::string n, std::string c, int off, int bit, int bits, ItemList items) {
    return F(n, c, off, bit, bits, Enc::List).items(items);
}
F check(std::string n, std::string c, int off, int bit) {
    return F(n, c, off, bit, 1, Enc::Check);
}
F position(std::string n, std::string c, int off, int bit, int bits) {
    return F(n, c, off, bit, bits, Enc::Position);
}
F zero(std::string n, int off, int bit, int bits) {
    return F(n, "", off, bit, bits, Enc::Zero);
}
// bits is set to 8 * size so both widths agree; a 17-byte name is 136 bits, and size is what
// whole-byte fields use.
F text(std::string n, std::string c, int off, int size) {
    F r(n, c, off, 0, 8 * size, Enc::Text);
    r.f.size = size;
    return r;
}
// NumberRule is {max, low, clampLow, notANumber}; {247, 1, true, 1} stores 247 above 247, 1 below
// 1 and 1 for non-numbers, while {65535} sets only max and leaves the rest 0.
F number(std::string n, std::string c, int off, int bits, NumberRule rule) {
    F r(n, c, off, 0, bits, Enc::Number);
    r.f.rule = rule;
    return r;
}
// Always one whole byte at bit 0; with sign 1 and bias -12 item 0 stores -12 and item 15 stores 3.
F linear(std::string n, std::string c, int off, int sign, int bias, ItemList items) {
    F r(n, c, off, 0, 8, Enc::Linear);
    r.items(items);
    r.f.sign = sign;
    r.f.bias = bias;
    return r;
}
// The control argument is a prefix shared by the eight boxes rather than one control's name; both
// words are 16 bits wide.
F triState(std::string n, std::string boxPrefix, int selOffset, int fullOffset) {
    F r(n, boxPrefix, selOffset, 0, 16, Enc::TriState);
    r.f.offset2 = fullOffset;
    return r;
}
// Four whole bytes, 32 bits.
F floatField(std::string n, std::string c, int off) {
    F r(n, c, off, 0, 32, Enc::Float);
    r.f.size = 4;
    return r;
}

// Decimal text used to number field names, control names and captions.
std::string num(int i) {
    return std::to_string(i);
}

// A page's caption over the caption beside the control.
std::string under(const std::string& group, const std::string& caption) {
    // Nesting gives deeper captions, e.g. under(voice, under(sources, "GPS")) yields three parts
    // joined by ": ".
    return group + ": " + caption;
}

// One relay/output reaction list per OutputIndex, as many pages have them; each row is captioned with the
// relay's or output's name under the group's caption.
void reactionRow(std::vector<Field>& fields, const std::string& name, const std::string& controlPrefix,
                 int offset, const std::string& group) {
    // rows[o] is read for every o below OutputCount, so outputIndexes must list at least that many
    // names; names count from 1 while bytes run on from offset, so ActRele at 76 and PassRele at
    // 83 leave seven bytes per row.
    const QStringList rows = items::outputIndexes();
    for (int o = 0; o < OutputCount; ++o)
        fields.push_back(
            list(name + num(o + 1), controlPrefix + num(o + 1), offset + o, 0, 8, items::reactionCodes)
                .cap(under(group, rows[o].toStdString())));
}

// An act-on pair: OutputIndex in bits 0-2, ReactionCode in bits 3-7 of one byte.
void actOnPair(std::vector<Field>& fields, const std::string& name, const std::string& outControl,
               const std::string& scnControl, int offset, const std::string& caption) {
    // Both fields share one byte and one caption; only `detail` tells them apart in dumps and
    // reports.
    fields.push_back(
        list(name + "Out", outControl, offset, 0, 3, items::outputIndexes).cap(caption).detail("реле/выход"));
    fields.push_back(list(name + "Scn", scnControl, offset, 3, 5, items::reactionCodes)
                         .cap(caption)
                         .detail("воздействие"));
}

// Where a group's records are shown: the node of record 0, one node per record or all on one, and how many
// records have a page at all.
FieldGroup onPage(FieldGroup g, int node, bool perRecord, int pagedRecords) {
    // The group is taken by value and a changed copy returned, so a braced group literal can be
    // wrapped in place.
    g.node = node;
    g.nodePerRecord = perRecord;
    g.pagedRecords = pagedRecords;
    return g;
}

// Base 0, stride 0 and count 1 make a single record whose offsets are absolute; with no onPage
// call the group keeps node NoPage, and its empty controls leave binding to page code.
FieldGroup makeHeader() {
    return {"Header",
            0,
            0,
            1,
            {position("FormatNumber", "", 0, 0, 8).def(1).cap("Номер формата конфигурации"),
             text("FormatVersion", "", 1, 8).defText({"v.01.02"}).cap("Версия формата конфигурации")}};
}

// A single absolute record: byte 12 is packed completely (pause bits 0-2, three flags in bits 3-5,
// dial priority bits 6-7) and byte 13 holds the outdated-message time in bits 0-3 and the protocol
// in bit 4.
FieldGroup makeGeneral() {
    using T = Trim;
    const std::string balance = "Контроль баланса";
    // The system password takes its offset and size from ConfigurationStore so both agree; PIN,
    // DTMFPass, Password and SMSCA follow back to back from 29 to 68, where the connection records
    // begin.
    return onPage(
        {"General",
         0,
         0,
         1,
         {
             list("Call2CallPauseX10S", "ComboBoxCall2CallPauseX10S", 12, 0, 3, items::call2CallPause)
                 .def(1)
                 .cap("Пауза между окончанием одного соединения и началом нового, Сек."),
             check("ACK", "CheckBoxACK", 12, 3).def(1).cap("Всегда подтверждать выполнение SMS команды"),
             check("ControlOnlyList", "CheckBoxControlOnlyList", 12, 4)
                 .def(1)
                 .cap("SMS управление только с телефонов из списка"),
             check("DTMFControlOnlyList", "CheckBoxDTMFControlOnlyList", 12, 5)
                 .def(1)
                 .cap("DTMF управление только с телефонов из списка"),
             list("DialPriority", "ComboBoxDialPriority", 12, 6, 2, items::dialPriority)
                 .cap("Принцип чередования соединений при голосовом оповещении"),
             list("OutdatedMsgTime", "ComboBoxOutdatedMsgTime", 13, 0, 4, items::outdatedMsgTime)
                 .def(15)
                 .cap("SMS команды полученные позднее указанного времени, с момента отправки, не выполнять"),
             list("DATAProtocol", "ComboBoxDATAProtocol", 13, 4, 1, items::dataProtocol)
                 .def(1)
                 .hide()
                 .cap("Протокол передачи данных"),
             number("ModBusAddress", "EditModBusAddress", 14, 8, {247, 1, true, 1})
                 .def(1)
                 .hide()
                 .cap("Адрес устройства в сети Modbus"),
             text("SysPassword", "MaskEditSysPassword", ConfigurationStore::PasswordOffset,
                  ConfigurationStore::PasswordSize)
                 .trim(T::Both)
                 .show(Show::Secret)
                 .cap("Административный пароль и пароль защиты конфигурации"),
             text("PIN", "MaskEditPIN", 29, 9).trim(T::Both).cap("PIN код"),
             text("DTMFPass", "MaskEditDTMFPass", 38, 5)
                 .trim(T::Both)
                 .defText({"1234"})
                 .cap("Пароль доступа для DTMF управления"),
             text("Password", "MaskEditPassword", 43, 9)
                 .trim(T::Both)
                 .defText({"pass"})
                 .cap("Пароль доступа для SMS управления"),
             text("SMSCA", "MaskEditSMSCA", 52, 16).trim(T::Both).strip().cap("Номер телефона SMS центра"),
             text("BalansReqCMD", "MaskEditBalansReqCMD", 2820, 9)
                 .trim(T::Both)
                 .cap(under(balance, "USSD команда запроса")),
             text("BalansIdWord", "MaskEditBalansIdWord", 2829, 9)
                 .trim(T::Leading)
                 .cap(under(balance, "Ключевое слово для идентификации сообщения о балансе")),
             number("BalansMinVal", "EditBalansMinVal", 2838, 16, {65535})
                 .cap(under(balance, "Формировать оповещение при значении равном или меньше (0 - 65535)")),
             number("ReqPeriodH", "EditReqPeriodH", 2840, 8, {255})
                 .cap(under(balance, "Период запроса информации о балансе в часах (0 - 255)"))
                 .unit(" ч"),
         }},
        nodeOf(PageKind::General), false, 1);
}

// Each connection record is 36 bytes from 68, so record r starts at 68 + 36 * r, e.g. record 2 at
// 140.
FieldGroup makeConnections() {
    FieldGroup g{"Connection", 68, 36, ConnectionCount, {}};
    auto& v = g.fields;
    const std::string voice = "Голосовое оповещение", sms = "SMS";
    const std::string sources = "Передавать сообщения от следующих источников";
    const std::string inCall = "Воздействие на реле/выходы при входящем вызове";
    // Sixteen bytes, trimmed at both ends, then blanks removed as Field.stripSpaces describes.
    v.push_back(text("Phone", "MaskEditPhone", 0, 16).trim(Trim::Both).strip().cap("Номер"));
    v.push_back(list("TransportPriority", "ComboBoxTransportPriority", 16, 0, 2, items::transportPriority)
                    .cap("Приоритет транспорта"));
    // Record r defaults to group r, so a fresh table puts each number in its own group.
    v.push_back(list("GroupNum", "ComboBoxGroupNum", 16, 2, 4, items::groupNumbers)
                    .recordIndexDefault()
                    .cap("принадлежит группе"));
    v.push_back(list("DialTranspWaitTime", "ComboBoxDialTranspWaitTime", 17, 0, 4, items::transportWaitTime)
                    .def(9)
                    .cap(under(voice, "Снять данные с передачи, если не переданны за")));
    v.push_back(list("IncomungCallAction", "ComboBoxIncomungCallAction", 17, 4, 2, items::incomingCallAction)
                    .cap("Реакция на входящий вызов"));
    // Laid out as actOnPair would (output bits 0-2, reaction bits 3-5... of byte 18) but written
    // out because these names and controls do not follow the name + "Out"/"Scn" pattern actOnPair
    // builds.
    v.push_back(list("ICToOUOutN", "ComboBoxICToOUOutN", 18, 0, 3, items::outputIndexes)
                    .cap(inCall)
                    .detail("реле/выход"));
    // Reaction code in bits 3-7 of the same byte 18.
    v.push_back(list("ICToOUScnN", "ComboBoxICToOUScnN", 18, 3, 5, items::reactionCodes)
                    .cap(inCall)
                    .detail("воздействие"));
    v.push_back(check("NotACK", "CheckBoxNotACK", 19, 0)
                    .cap(under(voice, "Отбой вызова, без соединения, считать успешной доставкой")));
    v.push_back(check("CallEn", "CheckBoxCallEn", 19, 1).cap(under(voice, "Разрешено")));
    v.push_back(list("OnLineTime", "ComboBoxOnLineTime", 19, 2, 6, items::onLineTime)
                    .cap(under(voice, "Продолжительность исходящего голосового соединения")));
    v.push_back(list("ConnectionType", "ComboBoxConnectionType", 20, 0, 2, items::connectionType)
                    .hide()
                    .cap("Тип соединения"));
    // Voice (D) and SMS (S) mode masks: ОХРАНА, ОХРАНА 2..4, НАБЛЮДЕНИЕ, НАБЛЮДЕНИЕ 2..4 in bits 0..7.
    const char* modes[] = {"Arm", "Arm2", "Arm3", "Arm4", "Disarm", "Disarm2", "Disarm3", "Disarm4"};
    // Indexed in step with `modes`, so bit b gets modes[b] as its name and modeCaptions[b] as its
    // caption.
    const char* modeCaptions[] = {"ОХРАНА",     "ОХРАНА 2",     "ОХРАНА 3",     "ОХРАНА 4",
                                  "НАБЛЮДЕНИЕ", "НАБЛЮДЕНИЕ 2", "НАБЛЮДЕНИЕ 3", "НАБЛЮДЕНИЕ 4"};
    // The source boxes of one group: the three-state inputs, the modes, then the event kinds.
    auto sourceBoxes = [&](const std::string& group, char kind, int inputs, int modeByte) {
        // Adds to `v` through the captured reference; names become MaskD... or MaskS..., e.g.
        // MaskDArm and CheckBoxMaskDArm.
        const std::string prefix = std::string("Mask") + kind;
        const std::string box = "CheckBox" + prefix;
        // The "full" word sits two bytes after the "selected" word, so voice uses 22/24 and SMS
        // 30/32.
        v.push_back(triState(prefix + "Input", box + "Input", inputs, inputs + 2)
                        .cap(under(group, sources))
                        .detail("входы"));
        for (int b = 0; b < 8; ++b) {
            const bool shown = (b == 0 || b == 4);
            // Bit b of modeByte; only bits 0 and 4, the first ОХРАНА and НАБЛЮДЕНИЕ boxes, stay
            // visible.
            F f = check(prefix + modes[b], box + modes[b], modeByte, b)
                      .cap(under(group, under(sources, modeCaptions[b])));
            v.push_back(shown ? f : f.hide());
        }
    };
    // Returns the F rather than pushing it, so a caller can add .hide() before storing it.
    auto eventBox = [&](const std::string& group, const std::string& name, int offset, int bit,
                        const std::string& caption) {
        return check(name, "CheckBox" + name, offset, bit).cap(under(group, under(sources, caption)));
    };
    // The voice masks fill bytes 22 to 27; the SMS set below repeats the layout eight bytes later.
    sourceBoxes(voice, 'D', 22, 26);
    v.push_back(eventBox(voice, "MaskCRestrictedArm", 27, 0, "ЗАЩИТА"));
    v.push_back(eventBox(voice, "MaskDPower", 27, 1, "Системные события"));
    v.push_back(eventBox(voice, "MaskDTest", 27, 2, "Тестовое / инфо. сообщения"));
    v.push_back(eventBox(voice, "MaskDGPS", 27, 3, "GPS").hide());
    v.push_back(list("SMSTranspWaitTime", "ComboBoxSMSTranspWaitTime", 28, 0, 4, items::transportWaitTime)
                    .def(9)
                    .cap(under(sms, "Снять данные с передачи, если не переданны за")));
    // No helper exists for Enc::Lang, so the raw builder sets it; it takes bits 0-1 of byte 29,
    // beside UserId, DebugMode, SMSEn and JointUse in bits 2-5.
    v.push_back(F("Lang", "ComboBoxLang", 29, 0, 2, Enc::Lang)
                    .def(1)
                    .items(items::language)
                    .cap(under(sms, "Язык интерфейса")));
    v.push_back(list("UserId", "ComboBoxUserId", 29, 2, 1, items::userId)
                    .def(1)
                    .cap(under(sms, "В сообщении передавать")));
    v.push_back(check("DebugMode", "CheckBoxDebugMode", 29, 3)
                    .cap(under(sms, "Контроль ошибок управляющих сообщений")));
    v.push_back(check("SMSEn", "CheckBoxSMSEn", 29, 4).cap(under(sms, "Разрешено")));
    v.push_back(check("JointUse", "CheckBoxJointUse", 29, 5)
                    .hide()
                    .cap(under(sms, "Режим управления подчиненным контроллером")));
    sourceBoxes(sms, 'S', 30, 34);
    v.push_back(eventBox(sms, "MaskSRestrictedArm", 35, 0, "ЗАЩИТА"));
    v.push_back(eventBox(sms, "MaskSPower", 35, 1, "Системные события"));
    v.push_back(eventBox(sms, "MaskSTest", 35, 2, "Тестовое / инфо. сообщения"));
    v.push_back(eventBox(sms, "MaskSGPS", 35, 3, "GPS").hide());
    v.push_back(eventBox(sms, "MaskSProfile", 35, 4, "Профиль"));
    // One page per record: connection record r is shown on the Connection node + r.
    return onPage(g, nodeOf(PageKind::Connection), true, ConnectionCount);
}

// One absolute record holding the clock settings and the contents of the information message.
FieldGroup makeClock() {
    FieldGroup g{"Clock", 0, 0, 1, {}};
    auto& v = g.fields;
    const std::string now = "Текущее время и дата", info = "Состав информационного сообщения";
    // Stored byte = item index - 12, so item 0 stores -12 and item 15 stores 3.
    v.push_back(linear("TimeZone", "ComboBoxTimeZone", 2672, 1, -12, items::timeZones)
                    .def(3)
                    .cap(under(now, "Часовой пояс")));
    v.push_back(check("DSTEnable", "CheckBoxDSTEnable", 2673, 0)
                    .cap(under(now, "Автоматический переход на летнее время и обратно")));
    for (int i = 1; i <= 16; ++i) {
        // Sixteen boxes over two bytes: input 9 lands on byte 2677 bit 0 and input 16 on bit 7;
        // only the first eight are shown.
        F f = check("InfoIn" + num(i), "CheckBoxInfoIn" + num(i), 2676 + (i - 1) / 8, (i - 1) % 8)
                  .cap(under(info, "Вх. " + num(i)));
        v.push_back(i <= 8 ? f : f.hide());
    }
    const char* outputs[] = {"Р1", "Р2", "Вых.1", "Вых.2", "Вых.3", "Вых.4", "Вых.5"};
    // Relays and outputs take bits 0-6 of byte 2678 in caption order.
    for (int i = 1; i <= 7; ++i)
        v.push_back(
            check("InfoR" + num(i), "CheckBoxInfoR" + num(i), 2678, i - 1).cap(under(info, outputs[i - 1])));
    // Bit 7 of byte 2678 has no control and is written 0 on every store.
    v.push_back(zero("InfoRReserved", 2678, 7, 1).cap(info).detail("резерв"));
    return onPage(g, nodeOf(PageKind::Clock), false, 1);
}

// Scheduler rows are 16 bytes from 2680; every control name is empty, so page code binds them, and
// all rows share one caption with "%1" in `detail` giving the row number.
FieldGroup makeScheduler() {
    const std::string tasks = "Планировщик задач";
    // Bytes 0, 4, 5, 6, 12, 13 and 14 of a row have fields here; the remaining bytes are not
    // described by this group.
    return onPage(
        {"SchedulerEntry",
         2680,
         16,
         SchedulerCount,
         {
             check("TaskEn", "", 0, 0).cap(tasks).detail("строка %1, задача включена"),
             zero("TaskEnReserved", 0, 1, 7).cap(tasks).detail("строка %1, резерв"),
             F("TaskDays", "", 4, 0, 7, Enc::Mask)
                 .items(items::weekDays)
                 .cap(tasks)
                 .detail("строка %1, дни недели"),
             position("TaskHour", "", 5, 0, 5).cap(under(tasks, "Время")).detail("строка %1, часы"),
             position("TaskMinute", "", 6, 0, 6).cap(under(tasks, "Время")).detail("строка %1, минуты"),
             check("TaskTest", "", 12, 0).cap(under(tasks, "Тест")).detail("строка %1"),
             check("TaskInfo", "", 12, 1).cap(under(tasks, "Инфо")).detail("строка %1"),
             position("TaskAction", "", 12, 2, 6)
                 .items(items::schedulerActions)
                 .show(Show::TaskAction)
                 .cap(under(tasks, "Действие"))
                 .detail("строка %1"),
             position("TaskParam", "", 13, 0, 8)
                 .show(Show::TaskParam)
                 .cap(under(tasks, "Доп. параметр"))
                 .detail("строка %1, реле/выход или профиль"),
             position("TaskReaction", "", 14, 0, 8)
                 .items(items::reactionCodes)
                 .cap(under(tasks, "Доп. параметр"))
                 .detail("строка %1, воздействие"),
         }},
        nodeOf(PageKind::Clock), false, SchedulerCount);
}

// One absolute record: byte 2808 is packed as averaging time bits 0-2, fault message bit 3,
// recovery time bits 4-6 and recovery message bit 7.
FieldGroup makePower() {
    FieldGroup g{"Power", 0, 0, 1, {}};
    auto& v = g.fields;
    const std::string mains = "Основное питание", battery = "Батарея", leds = "Индикация";
    const std::string board = "Температура системной платы";
    const std::string tamper = "Датчик вскрытия корпуса";
    v.push_back(list("PowerSignAverTime", "ComboBoxPowerSignAverTime", 2808, 0, 3, items::powerSignAverTime)
                    .def(1)
                    .cap(under(mains, "Время усреднения сигнала")));
    v.push_back(check("ExtPowerFault", "CheckBoxExtPowerFault", 2808, 3)
                    .def(1)
                    .cap(under(mains, "Формировать сообщение при отключении")));
    v.push_back(list("RecoveryTime", "ComboBoxRecoveryTime", 2808, 4, 3, items::recoveryTime)
                    .def(4)
                    .cap(under(mains, "Формировать сообщения не чаще")));
    v.push_back(check("ExtPowerRec", "CheckBoxExtPowerRec", 2808, 7)
                    .def(1)
                    .cap(under(mains, "Формировать сообщение при восстановлении")));
    v.push_back(check("AsFaultSendGPSPos", "CheckBoxAsFaultSendGPSPos", 2809, 0)
                    .hide()
                    .cap(under(mains, "Отправить GPS информацию при изменении питания")));
    actOnPair(v, "FltBrdArrive", "ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn", 2810,
              under(mains, "При падении питания"));
    actOnPair(v, "FltBrdRecovery", "ComboBoxFltBrdRecoveryOut", "ComboBoxFltBrdRecoveryScn", 2811,
              under(mains, "При восстановлении питания"));
    // Inverted with barMax 100 stores 100 minus the bar's position, so the default 20 means the
    // bar at 80; seven bits hold 0..100.
    F alarm("DischargeAlarm", "TrackBarDischargeAlarm", 2812, 0, 7, Enc::Inverted);
    alarm.f.barMax = 100;
    // The second limit is never above the first; the first is at most 90 %.
    v.push_back(alarm.def(20)
                    .unit("%")
                    .range(0, 100)
                    .lowerOf("DischargeWarn")
                    .cap(under(battery, "Вторая граница разряда")));
    v.push_back(check("DischargeAlarmEventEn", "CheckBoxBatteryDischargeAlarmEventEn", 2812, 7)
                    .def(1)
                    .cap(under(battery, "Формировать сообщение при разряде до второй границы")));
    // Its default 40 corresponds to the bar at 60, and its range stops at 90.
    F warn("DischargeWarn", "TrackBarDischargeWarn", 2813, 0, 7, Enc::Inverted);
    warn.f.barMax = 100;
    v.push_back(warn.def(40)
                    .unit("%")
                    .range(0, 90)
                    .upperOf("DischargeAlarm")
                    .cap(under(battery, "Первая граница разряда")));
    v.push_back(check("DischargeWarnEventEn", "CheckBoxBatteryDischargeWarnEventEn", 2813, 7)
                    .def(1)
                    .cap(under(battery, "Формировать сообщение при разряде до первой границы")));
    v.push_back(check("AsDischargeSendGPSPos", "CheckBoxAsDischargeSendGPSPos", 2814, 0)
                    .hide()
                    .cap(under(battery, "Отправить GPS информацию при разряде батареи")));
    actOnPair(v, "DischAlarmBrdArr", "ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn", 2815,
              under(battery, "При разряде до 2-й границы"));
    actOnPair(v, "DischWarnBrdArr", "ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn", 2816,
              under(battery, "При разряде до 1-й границы"));
    v.push_back(list("IndFunction", "ComboBoxIndFunction", 2817, 0, 2, items::indicationFunctions).cap(leds));
    v.push_back(check("AlarmBlinking", "CheckBoxAlarmBlinking", 2817, 2)
                    .def(1)
                    .cap(under(leds, "Показывать прошедшую активность входов вспышками")));
    v.push_back(check("DisableLedsAtCoverClose", "CheckBoxDisableLedsAtCoverClose", 2817, 3)
                    .cap(under(leds, "Выключить индикаторы In1-In8 при закрытом корпусе")));
    v.push_back(check("ShowActiveInsToArmOut", "CheckBoxShowActiveInsToArmOut", 2817, 7)
                    .cap(under(leds, "Показывать активность входов на ArmOut в реж. ОХРАНА")));
    v.push_back(check("TemperatureEvent", "CheckBoxTemperatureEvent", 2842, 0)
                    .def(1)
                    .cap(under(board, "Оповещать о выходе температуры за указанные пределы")));
    // Signed byte; the ranges are offset by the gap of 2, so the low bound at its top value 80
    // still leaves 82 for the high bound.
    v.push_back(F("TemperatLowBorder", "TrackBarTemperatLowBorder", 2843, 0, 8, Enc::Signed)
                    .def(-25)
                    .range(-32, 80)
                    .lowerOf("TemperatHiBorder", 2)
                    .unit("° C")
                    .cap(under(board, "Нижняя граница оповещения")));
    v.push_back(F("TemperatHiBorder", "TrackBarTemperatHiBorder", 2844, 0, 8, Enc::Signed)
                    .def(60)
                    .range(-30, 82)
                    .upperOf("TemperatLowBorder", 2)
                    .unit("° C")
                    .cap(under(board, "Верхняя граница оповещения")));
    // Stored byte = 89 - item index, so item 0 stores 89 and item 10 stores 79; the pair with
    // HiBorderLevel compares these stored values.
    v.push_back(linear("LoBorderLevel", "ComboBoxLoBorderLevel", 2845, -1, 89, items::borderLevels)
                    .def(-20)
                    .lowerOf("HiBorderLevel")
                    .cap(under(board, "При падении ниже"))
                    .detail("температура"));
    actOnPair(v, "LoBorder", "ComboBoxLoBorderOut", "ComboBoxLoBorderScn", 2846,
              under(board, "При падении ниже"));
    // Same reversed encoding as LoBorderLevel at the next byte but one, with the act-on byte 2848
    // after it.
    v.push_back(linear("HiBorderLevel", "ComboBoxHiBorderLevel", 2847, -1, 89, items::borderLevels)
                    .def(-15)
                    .upperOf("LoBorderLevel")
                    .cap(under(board, "При превышении"))
                    .detail("температура"));
    actOnPair(v, "HiBorder", "ComboBoxHiBorderOut", "ComboBoxHiBorderScn", 2848,
              under(board, "При превышении"));
    v.push_back(check("TamperEnable", "CheckBoxTamperEnable", 2849, 0)
                    .def(1)
                    .cap(under(tamper, "Оповещать о вскрытии корпуса устройства")));
    v.push_back(
        check("TamperInversion", "CheckBoxTamperInversion", 2849, 1).hide().cap(under(tamper, "Инверсия")));
    // Written out rather than through actOnPair because the names end in OutN and ScnN; bits 0-2
    // of byte 2850 choose the relay or output.
    v.push_back(list("TamperActOutN", "ComboBoxTamperActOutN", 2850, 0, 3, items::outputIndexes)
                    .cap(under(tamper, "При вскрытии устройства"))
                    .detail("реле/выход"));
    v.push_back(list("TamperActScnN", "ComboBoxTamperActScnN", 2850, 3, 5, items::reactionCodes)
                    .cap(under(tamper, "При вскрытии устройства"))
                    .detail("воздействие"));
    return onPage(g, nodeOf(PageKind::Power), false, 1);
}

// One absolute record: byte 356 holds the power mode (bit 0), reset time (bits 1-3) and scan delay
// after arming (bits 4-7); byte 357 bits 0-2 hold the power-on delay.
FieldGroup makeInputsCommon() {
    const std::string port = "Порт питания датчиков (10VS)";
    return onPage(
        {"InputsCommon",
         0,
         0,
         1,
         {
             list("PortPwrSensAllOn", "ComboBoxPortPwrSensAllOn", 356, 0, 1, items::portPwrSensAllOn)
                 .def(1)
                 .cap(port),
             list("LoopPwrResetTime", "ComboBoxLoopPwrResetTime", 356, 1, 3, items::loopPwrResetTime)
                 .def(3)
                 .cap(under(
                     "Питание по шлейфу со сбросом",
                     "Время снятия питания в случае формирования тревоги от любого ассоциированного входа")),
             list("NoScaningTimeAftArm", "ComboBoxNoScaningTimeAftArm", 356, 4, 4, items::noScaningTimeAftArm)
                 .cap(under(port, "Время восстановления опроса входов после подачи питания")),
             list("NoScaningTimeAftReset", "ComboBoxNoScaningTimeAftReset", 357, 0, 3,
                  items::noScaningTimeAftReset)
                 .cap(under("Включение устройства", "Задержка опроса входов при включении или при выходе из "
                                                    "режима пониженного потребления")),
         }},
        nodeOf(PageKind::InputsCommon), false, 1);
}

// Input records are 92 bytes from 360, so record r starts at 360 + 92 * r; only the first
// EditedInputs records get pages.
FieldGroup makeInputs() {
    FieldGroup g{"Input", 360, 92, InputRecordCount, {}};
    auto& v = g.fields;
    const std::string zone = "Границы зоны срабатывания", filter = "Фильтр ложных тревожных событий";
    const std::string alarm = "Действия при возникновении тревожного события";
    // "%1" is replaced by the record number, so each input gets its own default name.
    v.push_back(text("SensName", "ComboBoxSensName", 0, 17).defText({"ВХОД%1"}).cap("Название входа"));
    v.push_back(text("SensActSt", "ComboBoxSensActSt", 17, 17)
                    .defText({"АКТИВЕН"})
                    .cap("Название активного состояния входа"));
    v.push_back(text("SensPassSt", "ComboBoxSensPassSt", 34, 17)
                    .defText({"НЕАКТИВЕН"})
                    .cap("Название пассивного состояния входа"));
    v.push_back(list("AverageTime", "ComboBoxAverageTime", 52, 0, 4, items::averageTime)
                    .def(2)
                    .cap("Время усреднения входного сгнала"));
    v.push_back(list("SensActLevel", "ComboBoxSensActLevel", 52, 4, 3, items::sensActLevel)
                    .def(2)
                    .cap("Активный входной уровень"));
    v.push_back(
        check("Zone24H", "CheckBox24HZone", 52, 7).cap("Всегда контролировать этот вход (24 часа в сутки)"));
    v.push_back(position("SensRecoveryTime", "UpDownRecoveryTime", 53, 0, 6)
                    .unit(" мин")
                    .cap("Время восстановления опроса входа  после возникновения тревожного события, Мин"));
    v.push_back(list("DelayTime", "ComboBoxDelayTime", 54, 0, 6, items::delayTime)
                    .cap("Задержка формирования тревожного события и управления реле при активизации входа"));
    v.push_back(list("ReleToAlarm", "ComboBoxReleToAlarm", 54, 6, 2, items::releToAlarm)
                    .def(1)
                    .cap(under(alarm, "Все реле/выходы управляются")));
    // Edited on the Arm In page
    v.push_back(check("RestrArmMode", "", 55, 0)
                    .page(12)
                    .cap(under("В режиме ЗАЩИТА контролируются следующие входы", "Вх. %1")));
    v.push_back(list("SensType", "ComboBoxSensType", 55, 1, 3, items::sensType).def(1).cap("Тип входа"));
    // Sixteen-bit bars limited to 0..4095; the defaults 1365 and 2730 split that range into thirds
    // (1365 * 3 = 4095).
    v.push_back(position("LoBarrier", "TrackBarLoBarrier", 58, 0, 16)
                    .def(1365)
                    .range(0, 4095)
                    .lowerOf("HiBarrier")
                    .cap(under(zone, "Нижняя граница")));
    v.push_back(position("HiBarrier", "TrackBarHiBarrier", 60, 0, 16)
                    .def(2730)
                    .range(0, 4095)
                    .upperOf("LoBarrier")
                    .cap(under(zone, "Верхняя граница")));
    v.push_back(list("ActiveTriggerNum", "ComboBoxActiveTriggerNum", 62, 0, 2, items::activeTriggerNum)
                    .cap(under(filter, "Количество активизаций входа")));
    v.push_back(check("NotArmingAsActive", "CheckBoxNotArmingAsActive", 62, 2)
                    .cap("Не переходить в режим Охрана при активном состоянии входа"));
    v.push_back(list("ListenNum", "ComboBoxListenNum", 62, 4, 4, items::listenNum)
                    .cap(under(alarm, "Установить голосовое соединение для связи через внешнее переговорное "
                                      "устройство, по номеру")));
    v.push_back(list("SensorPwrSource", "ComboBoxSensorPwrSource", 63, 0, 2, items::sensorPwrSource)
                    .def(2)
                    .cap("Источник питания датчиков поключенных к этому входу"));
    v.push_back(list("AlarmTry", "ComboBoxAlarmTry", 63, 2, 2, items::alarmTry)
                    .cap("В одной охранной сессии формировать тревожные события"));
    v.push_back(list("ActArmDisMode", "ComboBoxActArmDisMode", 63, 4, 2, items::armDisMode)
                    .hide()
                    .cap(alarm)
                    .detail("режим при активизации"));
    v.push_back(list("PassArmDisMode", "ComboBoxPassArmDisMode", 63, 6, 2, items::armDisMode)
                    .hide()
                    .cap(alarm)
                    .detail("режим при деактивизации"));
    v.push_back(list("AlarmDelayTime", "ComboBoxAlarmDelayTime", 64, 0, 4, items::alarmDelayTime)
                    .cap(under(filter, "Время подсчета активизаций")));
    v.push_back(check("ActiveToGPS", "CheckBoxActiveToGPS", 64, 4)
                    .hide()
                    .cap(under(alarm, "Отправить GPS информацию")));
    // Four-byte singles at 68 and 72; the zone's limits default to 0.0 and 10.0.
    v.push_back(
        floatField("MinVal", "MaskEditMinVal", 68).defFloat(0.0).cap(under(zone, "Минимальное значение")));
    v.push_back(
        floatField("MaxVal", "MaskEditMaxVal", 72).defFloat(10.0).cap(under(zone, "Максимальное значение")));
    // Two rows of per-output reaction bytes fill the end of the record, from 76 up to the 92-byte
    // stride.
    reactionRow(v, "ActRele", "ComboBoxActRele", 76, "При переходе в акт. сост.");
    reactionRow(v, "PassRele", "ComboBoxPassRele", 83, "При переходе в пасс. сост.");
    return onPage(g, nodeOf(PageKind::Input), true, EditedInputs);
}

// Output records are 52 bytes from 1832; the seven default names go one per record.
FieldGroup makeOutputs() {
    FieldGroup g{"Output", 1832, 52, OutputCount, {}};
    auto& v = g.fields;
    v.push_back(text("ReleName", "ComboBoxReleName", 0, 17)
                    .defText({"РЕЛЕ1", "РЕЛЕ2", "ВЫХОД1", "ВЫХОД2", "ВЫХОД3", "ВЫХОД4", "ВЫХОД5"})
                    .cap("Название"));
    v.push_back(text("ReleNameAct", "ComboBoxReleNameAct", 17, 17)
                    .defText({"ВКЛ"})
                    .cap("Название активного состояния"));
    v.push_back(text("ReleNameDeact", "ComboBoxReleNameDeact", 34, 17)
                    .defText({"ВЫКЛ"})
                    .cap("Название неактивного состояния"));
    v.push_back(list("CommType", "ComboBoxCommType", 51, 0, 5, items::commType)
                    .cap("Тип коммутации для дистанционного управления (DTMF, SMS, DATA)"));
    // Relays say "Разрешено", outputs "Разрешен".
    v.push_back(
        check("ReleEn", "CheckBoxReleEn", 51, 5)
            .def(1)
            .caps({"Разрешено", "Разрешено", "Разрешен", "Разрешен", "Разрешен", "Разрешен", "Разрешен"}));
    // Bits 5, 6 and 7 of byte 51 hold the three flags, above the 5-bit commutation type.
    v.push_back(check("ReleInversion", "CheckBoxReleInversion", 51, 6).cap("Инверсия выхода"));
    v.push_back(check("RemoteControlEn", "CheckBoxRemoteControlEn", 51, 7)
                    .def(1)
                    .cap("Разрешено управлять дистанционно (DTMF, SMS, DATA)"));
    return onPage(g, nodeOf(PageKind::Output), true, OutputCount);
}

// Scenario records are 34 bytes from 2196: a 16-bit cycle count at 0, then sixteen 16-bit steps
// with step j at byte 2 * j, ending at byte 33.
FieldGroup makeScenarios() {
    FieldGroup g{"Scenario", 2196, 34, ScenarioCount, {}};
    const std::string row = "Сценарий № %1";
    g.fields.push_back(
        position("ScnCycles", "", 0, 0, 16).show(Show::ScenarioCycles).cap(row).detail("повторения"));
    // The steps follow ScnCycles in order, so fields[1 + j] is step j + 1, which encodeScenario
    // relies on.
    for (int j = 1; j <= 16; ++j)
        g.fields.push_back(position("ScnStep" + num(j), "", 2 * j, 0, 16)
                               .show(Show::ScenarioStep)
                               .cap(row)
                               .detail("шаг " + num(j)));
    return onPage(g, nodeOf(PageKind::Scenarios), false, ScenarioCount);
}

// Four perimeter records of 51 bytes from 3087, all shown on the Arm In node; PerimName has no
// page at all.
FieldGroup makePerimeters() {
    FieldGroup g{"Perimeter", 3087, 51, 4, {}};
    auto& v = g.fields;
    const std::string mode = "Режим входа";
    const std::string arm = "Переход в режим ОХРАНА", disarm = "Переход в НАБЛЮДЕНИЕ";
    const std::string countdown = "Начат обратный отсчет", restricted = "Переход в режим ЗАЩИТА";
    v.push_back(text("PerimName", "", 0, 17).defText({"ПЕРИМЕТР%1"}).page(NoPage).cap("Название периметра"));
    v.push_back(position("DelayARM", "UpDownDelayARM", 17, 0, 8)
                    .range(0, 240)
                    .unit(" с")
                    .cap(under(mode, "Задержка взвода после поступления активного уровня, С")));
    v.push_back(list("ArmInMode", "ComboBoxArmInMode", 18, 0, 8, items::armInMode).cap(mode));
    // Four reaction rows at 19, 26, 33 and 40, then four profile bytes at 47 to 50 close the
    // 51-byte record.
    reactionRow(v, "ArmToRele", "ComboBoxArmToRele", 19, arm);
    reactionRow(v, "DisarmToRele", "ComboBoxDisarmToRele", 26, disarm);
    reactionRow(v, "CDtoRele", "ComboBoxCDtoRele", 33, countdown);
    reactionRow(v, "RAtoRele", "ComboBoxRAtoRele", 40, restricted);
    // `caption` refers to the local strings above, which outlive the array inside this function.
    const struct {
        const char* name;
        const std::string& caption;
        int offset;
    } profiles[] = {{"ArmToProfile", arm, 47},
                    {"DisarmToProfile", disarm, 48},
                    {"CDtoProfile", countdown, 49},
                    {"RAtoProfile", restricted, 50}};
    for (const auto& p : profiles)
        v.push_back(list(p.name, std::string("ComboBox") + p.name, p.offset, 0, 8, items::profileActions)
                        .cap(p.caption)
                        .detail("профиль"));
    // The page edits the first record only.
    return onPage(g, nodeOf(PageKind::ArmIn), false, 1);
}

// Key records are 32 bytes from 3292: code bytes 0-7, user name 8-24, flags byte 25, profile in
// bits 0-3 of byte 26.
FieldGroup makeKeys() {
    FieldGroup g{"Key", 3292, 32, KeyCount, {}};
    const std::string keys = "Ключи TouchMemory";
    // The constructor leaves size 1, so the eight-byte code sets it by hand.
    F code("KeyCode", "", 0, 0, 64, Enc::Code);
    code.f.size = 8;
    g.fields = {code.cap(under(keys, "Код ключа TOUCH")).detail("строка %1"),
                text("KeyUserName", "", 8, 17).cap(under(keys, "Имя пользователя")).detail("строка %1"),
                check("KeyArm", "", 25, 0).cap(under(keys, "О")).detail("строка %1"),
                check("KeyDisarm", "", 25, 1).cap(under(keys, "Н")).detail("строка %1"),
                zero("KeyFlagsReserved", 25, 2, 6).cap(keys).detail("строка %1, резерв"),
                position("KeyProfile", "", 26, 0, 4)
                    .show(Show::KeyProfile)
                    .cap(under(keys, "Проф."))
                    .detail("строка %1")};
    return onPage(g, nodeOf(PageKind::ArmIn), false, KeyCount);
}

FieldGroup makeProfiles() {
    // Profile records are 122 bytes from 4316: the name at 0, sixteen six-byte input entries, then
    // the reaction row at 114.
    FieldGroup g{"Profile", 4316, 122, ProfileCount, {}};
    auto& v = g.fields;
    const std::string bounds = "Границы тревожной зоны";
    v.push_back(text("ProfileName", "ComboBoxProfileName", 0, 17)
                    .defText({"КОМФОРТ", "ЭКОНОМ", "ПРОФИЛЬ3", "ПРОФИЛЬ4", "ПРОФИЛЬ5", "ПРОФИЛЬ6", "ПРОФИЛЬ7",
                              "ПРОФИЛЬ8"})
                    .cap("Название профиля"));
    for (int i = 1; i <= 16; ++i) {
        // Input i's entry starts at 12 + 6 * i: input 1 at 18 (flag 18, low 20, high 22) and input
        // 16 at 108, whose high bound ends at 113 just before the reaction row.
        const int entry = 12 + 6 * i;
        const int node = i <= EditedInputs ? GroupPage : NoPage; // rows exist for inputs 1..8
        const std::string input = "вход " + num(i);
        v.push_back(
            check("ProfInEn" + num(i), "", entry, 0).page(node).cap(bounds).detail(input + ", включен"));
        v.push_back(position("ProfLoBarrier" + num(i), "", entry + 2, 0, 16)
                        .def(1365)
                        .range(0, 4095)
                        .lowerOf("ProfHiBarrier" + num(i))
                        .page(node)
                        .cap(under(bounds, "Н"))
                        .detail(input));
        v.push_back(position("ProfHiBarrier" + num(i), "", entry + 4, 0, 16)
                        .def(2730)
                        .range(0, 4095)
                        .upperOf("ProfLoBarrier" + num(i))
                        .page(node)
                        .cap(under(bounds, "В"))
                        .detail(input));
    }
    reactionRow(v, "ProfileToR", "ComboBoxProfileToR", 114, "Воздействие на реле / выходы");
    return onPage(g, nodeOf(PageKind::Profile), true, ProfileCount);
}

// Never passed through onPage, so the whole group keeps node NoPage, and its texts have no
// controls.
FieldGroup makePacketData() {
    // Raw fields span 8 * size bits and keep a size so their bytes are handled whole.
    auto raw = [](std::string n, int off, int size) {
        F r(n, "", off, 0, 8 * size, Enc::Raw);
        r.f.size = size;
        return r;
    };
    // The access point name and its credentials, and the server settings the controller ships with, which no
    // page edits.
    return {"PacketData",
            0,
            0,
            1,
            {text("APN", "", 2852, 33).defText({"internet.apn.ru"}).cap("Точка доступа (APN)"),
             text("APNUser", "", 2885, 17).defText({"usr"}).cap("Пользователь точки доступа"),
             text("APNPassword", "", 2902, 17).defText({"pwd"}).cap("Пароль точки доступа"),
             raw("ServerBlock", 2919, 168)
                 .defBytesAt(15, {0xFF, 0x1B, 0x03, 0x03}) // flags
                 .defBytesAt(61, {0x90})                   // the three servers
                 .defBytesAt(105, {0x90})
                 .defBytesAt(149, {0x90})
                 .defBytesAt(161, {0x10, 0x0E, 0x64, 0x00, 0x3C}) // timing
                 .cap("Настройки сервера")}};
}

// One absolute record; CALVAL is 17 bits from bit 0 of 5304, so its top bit is bit 0 of 5306 and
// CALDIR sits next to it in bit 1; its limit 131071 is 2^17 - 1.
FieldGroup makeSysPar() {
    const std::string calibration = "Калибровочное значение хода часов";
    return onPage(
        {"SystemParameters",
         0,
         0,
         1,
         {
             number("CALVAL", "EditCALVAL", 5304, 17, {131071}).cap(under(calibration, "Каждые")).unit(" с"),
             list("CALDIR", "ComboBoxCALDIR", 5306, 1, 1, items::calDir).cap(calibration),
             list("BatteryType", "ComboBoxBatteryType", 5308, 0, 1, items::batteryType)
                 .cap("Тип резервной батареи"),
             check("FWUpdateEnable", "CheckBoxFWUpdateEnable", 5309, 0)
                 .cap("Разрешено входить в режим обновления микропрограммы GSM модуля"),
             check("CRCCheckDisable", "CheckBoxCRCCheckDisable", 5310, 0)
                 .cap("Не проверять CRC при считывании ключей TouchMemory"),
         }},
        nodeOf(PageKind::SysPar), false, 1);
}

} // namespace

// Each accessor holds its table in a function-local static, built on first call (with the
// initialization guarded as C++ requires) and returned by reference for the rest of the program.
#define QRX_GROUP(fn, maker)                                                                                 \
    const FieldGroup& fn() {                                                                                 \
        static const FieldGroup g = maker();                                                                 \
        return g;                                                                                            \
    }
QRX_GROUP(header, makeHeader)
QRX_GROUP(general, makeGeneral)
QRX_GROUP(connections, makeConnections)
QRX_GROUP(clock, makeClock)
QRX_GROUP(scheduler, makeScheduler)
QRX_GROUP(power, makePower)
QRX_GROUP(inputsCommon, makeInputsCommon)
QRX_GROUP(inputs, makeInputs)
QRX_GROUP(outputs, makeOutputs)
QRX_GROUP(scenarios, makeScenarios)
QRX_GROUP(perimeters, makePerimeters)
QRX_GROUP(keys, makeKeys)
QRX_GROUP(profiles, makeProfiles)
QRX_GROUP(packetData, makePacketData)
QRX_GROUP(sysPar, makeSysPar)
#undef QRX_GROUP

const std::vector<const FieldGroup*>& imageGroups() {
    // Pointers to the accessors' statics, in this fixed order; the first call of imageGroups
    // builds every listed group.
    static const std::vector<const FieldGroup*> groups = {
        &header(), &general(),   &connections(), &inputsCommon(), &inputs(),     &outputs(), &scenarios(),
        &clock(),  &scheduler(), &power(),       &packetData(),   &perimeters(), &keys(),    &profiles()};
    return groups;
}

// `task` points at the start of one scheduler record; TaskAction (bits 2-7 of byte 12) and
// TaskParam (byte 13) are read through the scheduler table so offsets stay relative to the record.
int schedulerActionItem(const std::uint8_t* task) {
    using A = SchedulerActions;
    const auto code = static_cast<int>(readBits(task, scheduler().at("TaskAction")));
    const auto param = static_cast<int>(readBits(task, scheduler().at("TaskParam")));
    // Codes below the first output item are their own item index.
    if (code < A::FirstOutputItem) return code;
    // Only relays and outputs 0..6 have an item; a larger index must not turn into a profile action.
    if (code == A::Output) return (param & 0x0F) < A::OutputItems ? A::FirstOutputItem + (param & 0x0F) : -1;
    // A profile uses the whole parameter byte; anything past the profile items, and any other
    // code, yields -1 for no item.
    if (code == A::Profile) return param < A::ProfileItems ? A::FirstProfileItem + param : -1;
    return -1;
}

// `record` is the start of one scenario record; each step keeps its level in bit 15 and its
// duration in bits 0-14, and the levels alternate from startHigh.
void encodeScenario(std::uint8_t* record, const ScenarioSteps& s) {
    const Field& cycles = scenarios().at("ScnCycles");
    bool high = s.startHigh;
    for (int j = 0; j < 16; ++j) {
        // Durations past the end of the list read as 0, so a shorter list ends the train there.
        const int d = j < int(s.durations.size()) ? s.durations[j] : 0;
        const Field& step = scenarios().fields[1 + j];
        // The first zero duration writes the terminator and stops, leaving later steps' bits
        // untouched; with sixteen non-zero durations no terminator is written.
        if (d == 0) {
            // A cyclic train's terminator carries the level of its last timed step.
            const bool level = s.cyclic ? !high : high;
            // Example: startHigh with {5, 10} writes 0x8005 and 0x000A; a one-shot train then ends
            // with 0x8000, a cyclic one with 0x0000, the level of the 10-unit step.
            writeBits(record, step, level ? 0x8000 : 0);
            break;
        }
        // Durations are masked to 15 bits, so a value of 0x8000 or more loses its top bit instead
        // of touching the level.
        writeBits(record, step, (d & 0x7FFF) | (high ? 0x8000 : 0));
        high = !high;
    }
    // A one-shot train always stores 1; a cyclic one stores s.cycles cut to 16 bits, where 0
    // repeats endlessly.
    writeBits(record, cycles, s.cyclic ? static_cast<std::uint16_t>(s.cycles) : 1);
}

} // namespace qrx::layout
