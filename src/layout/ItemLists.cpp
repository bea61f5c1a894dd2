/*
 * Builds the item texts of the configuration's drop-down lists, where an item's position is the
 * index a field stores. Numeric lists come from three local helpers that join a number with a unit
 * or prefix, and several lists are built by joining fixed texts with generated runs. commType
 * reuses the tail of reactionCodes, and indicationFunctions picks items from the built-in
 * TextLists defaults. Each call builds a new list, and the only shared state is the two constant
 * unit suffixes.
 */
#include "layout/ItemLists.h"

#include "store/Texts.h"

namespace qrx::items {

namespace {
// number + unit for each number in the sequence
QStringList series(int first, int last, int step, const QString& unit) {
    QStringList out;
    for (int n = first; n <= last; n += step)
        out << QString::number(n) + unit;
    return out;
}
// prefix + number for each number from first to last
QStringList prefixed(const QString& prefix, int first, int last) {
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << prefix + QString::number(n);
    return out;
}
// Shifting 2 left by i gives 2, 4 … 256 for i = 0..7, so index i shows 2^(i+1).
QStringList powersOfTwo(const QString& unit) {
    QStringList out;
    for (int i = 0; i < 8; ++i)
        out << QString::number(2 << i) + unit;
    return out;
}
// Unit suffixes shared by several lists. Some lists below pass their own suffix texts instead, so
// their items are not built from these two.
const QString Sec = QStringLiteral(" Sec.");
const QString Min = QStringLiteral(" Min.");
} // namespace

// Seventeen items: index 0..2 are the three fixed reactions, and index 3 + k - 1 is "сценарий k".
// For example, index 16 is "сценарий 14".
QStringList reactionCodes() {
    return QStringList{QStringLiteral("нет реакции"), QStringLiteral("включить"),
                       QStringLiteral("выключить")} +
           prefixed(QStringLiteral("сценарий "), 1, 14);
}

QStringList outputIndexes() {
    return {QStringLiteral("Реле 1"),  QStringLiteral("Реле 2"),  QStringLiteral("Выход 1"),
            QStringLiteral("Выход 2"), QStringLiteral("Выход 3"), QStringLiteral("Выход 4"),
            QStringLiteral("Выход 5")};
}

// Items carry no unit, so index i shows 10 * i, with 0 … 70 in eight items.
QStringList call2CallPause() {
    return series(0, 70, 10, QString());
}

QStringList dialPriority() {
    return {QStringLiteral("Чередование от 1 до 8 по кольцу, без приоритета."),
            QStringLiteral("Приоритет у соединения с меньшим номером."),
            QStringLiteral("Приоритет у текущего соединения, до полной передачи."),
            QStringLiteral("Приоритет у текущего соединения, до первой неудачи.")};
}

// Index 0 is "---", then index i shows 2 * i minutes, up to 30 at index 15.
QStringList outdatedMsgTime() {
    return QStringList{QStringLiteral("---")} + series(2, 30, 2, Min);
}

QStringList dataProtocol() {
    return {QStringLiteral("V.32 (9600 bps)"), QStringLiteral("V.110 (9600 bps)")};
}

QStringList transportPriority() {
    return {QStringLiteral("Голосовое и SMS оповещения равнозначны"),
            QStringLiteral("Посылать SMS только если не доставлено голосовое оповещ."),
            QStringLiteral("Голосовое оповещение только если не отправлено SMS")};
}

QStringList groupNumbers() {
    return series(1, 8, 1, QString());
}

QStringList transportWaitTime() {
    return series(1, 16, 1, Min);
}

QStringList incomingCallAction() {
    return {QStringLiteral("Принять и перейти в голосовое меню, с паролем (DTMF управление)"),
            QStringLiteral("Принять и перейти в голосовое меню, без пароля (DTMF управление)"),
            QStringLiteral("Отбить (DTMF управление невозможно)"),
            QStringLiteral("Отбить и изменить режим (ОХРАНА/НАБЛЮДЕНИЕ)")};
}

// Index 0 and 1 are the two textual choices, then index i shows i seconds for i = 2..61, which
// gives 62 items.
QStringList onLineTime() {
    return QStringList{QStringLiteral("По длине сообщения"), QStringLiteral("Задается DTMF упр.")} +
           series(2, 61, 1, Sec);
}

QStringList connectionType() {
    return {QStringLiteral("Голосовое"), QStringLiteral("Pathorix"), QStringLiteral("Голосовое QZ")};
}

QStringList language() {
    return {QStringLiteral("Английский"), QStringLiteral("Русский")};
}

QStringList userId() {
    return {QStringLiteral("Код ключа TouchMem"), QStringLiteral("Имя пользователя")};
}

// Country and city tails for offsets +2 … +9 and +10, indexed by offset - 2. Each begins with
// ":00)" so it completes the "(GMT+n" prefix.
QStringList timeZones() {
    const QStringList cities = {
        QStringLiteral(":00) Киев, Харьков"),
        QStringLiteral(":00) Москва, Санкт-Петербург, Тула"),
        QStringLiteral(":00) Ижевск, Самара"),
        QStringLiteral(":00) Екатеринбург"),
        QStringLiteral(":00) Омск, Новосибирск, Алма-Ата"),
        QStringLiteral(":00) Красноярск"),
        QStringLiteral(":00) Иркутск"),
        QStringLiteral(":00) Якутск"),
        QStringLiteral(":00) Владивосток"),
    };
    QStringList out;
    // Builds one item per hour from -12 to 13, so the index is offset + 12 and there are 26 items.
    for (int n = -12; n <= 13; ++n) {
        // QString::number already yields the minus sign for negative offsets, so -5 becomes
        // "(GMT-5:00)".
        if (n < 0)
            out << QStringLiteral("(GMT") + QString::number(n) + QStringLiteral(":00)");
        else if (n == 0)
            out << QStringLiteral("(GMT) Время по Гринвичу: Дублин, Лондон");
        else if (n >= 2 && n <= 10)
            out << QStringLiteral("(GMT+") + QString::number(n) + cities[n - 2];
        else
            out << QStringLiteral("(GMT+") + QString::number(n) + QStringLiteral(":00)");
    }
    return out;
}

QStringList schedulerActions() {
    return QStringList{QStringLiteral("Нет действия"), QStringLiteral("Перейти в реж. Охрана"),
                       QStringLiteral("Перейти в реж. Наблюдение"), QStringLiteral("Управление Реле 1"),
                       QStringLiteral("Управление Реле 2")} +
           prefixed(QStringLiteral("Управление Выходом "), 1, 5) +
           prefixed(QStringLiteral("Применить профиль "), 1, 8);
}

QStringList portPwrSensAllOn() {
    return {QStringLiteral("Зависит от режима (Охрана - включен, Наблюдение - выключен)"),
            QStringLiteral("Питание всегда подано")};
}

// Eight items for 10 … 80 seconds, so index i is 10 * (i + 1) seconds.
QStringList loopPwrResetTime() {
    return series(10, 80, 10, QStringLiteral("  Sec."));
}

// Sixteen items, where index i is 10 * i seconds.
QStringList noScaningTimeAftArm() {
    return series(0, 150, 10, QStringLiteral("  Sec."));
}

// Eight items: index 0 is 0 seconds and index 1 is 15 seconds. Index 2..7 are 30, 45, 60, 75, 90,
// 105 seconds from the 15-second step.
QStringList noScaningTimeAftReset() {
    return QStringList{QStringLiteral("0 Sec."), QStringLiteral("15 Sec.")} +
           series(30, 105, 15, QStringLiteral("  Sec."));
}

QStringList averageTime() {
    return {QStringLiteral("60 mSec."),  QStringLiteral("120 mSec."), QStringLiteral("240 mSec."),
            QStringLiteral("360 mSec."), QStringLiteral("480 mSec."), QStringLiteral("660 mSec."),
            QStringLiteral("840 mSec."), QStringLiteral("1 Sec."),    QStringLiteral("2 Sec."),
            QStringLiteral("3 Sec."),    QStringLiteral("4 Sec."),    QStringLiteral("6 Sec."),
            QStringLiteral("8 Sec."),    QStringLiteral("10 Sec."),   QStringLiteral("12 Sec."),
            QStringLiteral("15 Sec.")};
}

QStringList sensActLevel() {
    return {QStringLiteral("Низкий (Uвх. <= Нижн. гр.) или высокий (Uвх. >= Верхн. гр.)"),
            QStringLiteral("Низкий (Uвх. <= Нижн. гр.)"),
            QStringLiteral("Свободный (Нижн. гр. <= Uвх. <= Верхн. гр.)"),
            QStringLiteral("Высокий (Uвх. >= Верхн. гр.)"),
            QStringLiteral("Низкий гистерезисный (Uвх. <= Нижн. гр.)"),
            QStringLiteral("Высокий гистерезисный (Uвх. >= Верхн. гр.)")};
}

// Step of 5 from 0 to 315 gives 64 items, so index i is 5 * i seconds.
QStringList delayTime() {
    return series(0, 315, 5, Sec);
}

QStringList releToAlarm() {
    return {QStringLiteral("напрямую, сигналом на входе"),
            QStringLiteral("тревожным событием, с учетом блокировки"),
            QStringLiteral("тревожным событием, без учета блокировки")};
}

QStringList sensType() {
    return {QStringLiteral("Запрещен"), QStringLiteral("Дискретный"), QStringLiteral("Аналоговый"),
            QStringLiteral("Термодатчик RTD-02"), QStringLiteral("Термодатчик RTD-03")};
}

QStringList activeTriggerNum() {
    return series(1, 4, 1, QString());
}

// Index 0 is the " -" entry for none, and index n is number n for n = 1..8.
QStringList listenNum() {
    return QStringList{QStringLiteral(" -")} + series(1, 8, 1, QString());
}

QStringList sensorPwrSource() {
    return {QStringLiteral("Порт питания датчиков (10VS)"), QStringLiteral("По шлейфу, со сбросом питания"),
            QStringLiteral("Другое")};
}

QStringList alarmTry() {
    return {QStringLiteral("без ограничения"), QStringLiteral("не более 1 раза"),
            QStringLiteral("не более 3 раз"), QStringLiteral("не более 7 раз")};
}

QStringList armDisMode() {
    return {QStringLiteral("не менять"), QStringLiteral("ОХРАНА"), QStringLiteral("НАБЛЮДЕНИЕ"),
            QStringLiteral("Противоположный")};
}

// Sixteen items, where index i is 10 * (i + 1) seconds.
QStringList alarmDelayTime() {
    return series(10, 160, 10, QStringLiteral(" Сек."));
}

QStringList sensNameSuggestions() {
    return {QStringLiteral("КОМНАТА"), QStringLiteral("ГОСТИНАЯ"), QStringLiteral("ПРИХОЖАЯ"),
            QStringLiteral("ОКНО"),    QStringLiteral("ДВЕРЬ"),    QStringLiteral("DOOR"),
            QStringLiteral("WINDOW"),  QStringLiteral("HALL")};
}

QStringList sensStateSuggestions() {
    return {QStringLiteral("ДВИЖЕНИЕ"), QStringLiteral("ДЫМ"),     QStringLiteral("АКТИВЕН"),
            QStringLiteral("ОТКРЫТА"),  QStringLiteral("ЗАКРЫТА"), QStringLiteral("НОРМА"),
            QStringLiteral("ON"),       QStringLiteral("OFF"),     QStringLiteral("OPEN"),
            QStringLiteral("CLOSE"),    QStringLiteral("MOVE"),    QStringLiteral("SMOKE"),
            QStringLiteral("CLEAR")};
}

// Index 0 is "уровень", and index k is "сценарий k" for k = 1..14, because mid(3) drops the three
// fixed reactions of reactionCodes.
QStringList commType() {
    return QStringList{QStringLiteral("уровень")} + reactionCodes().mid(3);
}

QStringList releNameSuggestions() {
    return {QStringLiteral("РЕЛЕ"),  QStringLiteral("ОБОГРЕВАТЕЛЬ"), QStringLiteral("ЛАМПА"),
            QStringLiteral("ЗАМОК"), QStringLiteral("НАСОС"),        QStringLiteral("ДВИГАТЕЛЬ")};
}

QStringList releStateSuggestions() {
    return {QStringLiteral("ВКЛ"),    QStringLiteral("ВЫКЛ"), QStringLiteral("ЗАКРЫТ"),
            QStringLiteral("ОТКРЫТ"), QStringLiteral("ON"),   QStringLiteral("OFF")};
}

QStringList profileNameSuggestions() {
    return {QStringLiteral("КОМФОРТ"), QStringLiteral("ЭКОНОМ")};
}

// Index i is 2^(i+1) seconds, e.g. index 3 is "16 Sec.".
QStringList powerSignAverTime() {
    return powersOfTwo(Sec);
}

QStringList recoveryTime() {
    return powersOfTwo(Min);
}

// Descends from 89 to -39, so there are 129 items and index i is 89 - i degrees. Index 89 is 0°
// and index 128 is -39°.
QStringList borderLevels() {
    QStringList out;
    for (int t = 89; t >= -39; --t)
        out << QString::number(t) + QStringLiteral("° C");
    return out;
}

QStringList indicationFunctions() {
    // Reads the default indicator mode texts. The indexing below needs at least eight of them.
    const QStringList modes = qrx::TextLists::defaults().IndicationModes;
    // Only modes 0, 1 and 7 are offered, so this list's index 2 shows the text of mode 7.
    return {modes[0], modes[1], modes[7]};
}

QStringList weekDays() {
    return {QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт"),
            QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")};
}

QStringList armInMode() {
    return {QStringLiteral("Смена режима ОХРАНА/НАБЛЮДЕНИЕ импульсом"),
            QStringLiteral("Замыкание входа - ОХРАНА, размыкание - НАБЛЮДЕНИЕ"),
            QStringLiteral("Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory"),
            QStringLiteral("ОХРАНА/НАБЛЮД. - TM, ЗАЩИТА/НАБЛЮД. - импульс"),
            QStringLiteral("ОХРАНА/НАБЛЮДЕНИЕ - TM, ОХРАНА - импульс")};
}

// Nine items: index 0 applies no profile, and index n applies profile n.
QStringList profileActions() {
    return QStringList{QStringLiteral("Не применять профиль")} +
           prefixed(QStringLiteral("Применить профиль "), 1, 8);
}

QStringList calDir() {
    return {QStringLiteral("добавить 1 секунду"), QStringLiteral("вычесть 1 секунду")};
}

QStringList batteryType() {
    return {QStringLiteral("Литий-фосфатная LiFePO4 - (12В; 1,3 А/ч)"),
            QStringLiteral("Свинцово-кислотная Pb (12В; от 3,5 А/ч)")};
}

} // namespace qrx::items
