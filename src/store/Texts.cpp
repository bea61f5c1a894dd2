/*
 * Builds the built-in Russian texts: operation messages, GSM states, port dialog texts, supported
 * firmware versions and every list in TextLists. Several lists are fixed names followed by
 * numbered series.
 */
#include "store/Texts.h"

namespace qrx {

QStringList numbered(const QString& prefix, int first, int last) {
    // Both ends are included, and when first exceeds last the list is empty.
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << prefix + QString::number(i);
    return out;
}

QStringList DefaultOperationMessages() {
    // The order is the OperationMessage enum's: entry i is the text for value i, so inserting or
    // removing one shifts every index after it. The twenty entries end at MsgPasswordRequired
    // (19), and the blanks ending entries 0 and 3 belong to the texts.
    return {
        QStringLiteral("Невозможно открыть "),
        QStringLiteral("Идентификация..."),
        QStringLiteral("Передача данных в память контроллера..."),
        QStringLiteral("Ошибка порта "),
        QStringLiteral("Чтение данных из памяти контроллера..."),
        QStringLiteral("Программирование завершено успешно"),
        QStringLiteral("Ошибка, найдены несоответствия в данных"),
        QStringLiteral("Данные считаны"),
        QStringLiteral("Данные в памяти контроллера аналогичны текущим"),
        QStringLiteral("Данные в памяти контроллера отличаются от текущих"),
        QStringLiteral("Версия устройства считана"),
        QStringLiteral("Данные переданы"),
        QStringLiteral("Перезагрузка устройства инициированна"),
        QStringLiteral("Нет корректного ответа от устройства"),
        QStringLiteral("Нет ответа от устройства"),
        QStringLiteral("Ошибка передачи данных, код 1"),
        QStringLiteral("Ошибка передачи данных, код 2"),
        QStringLiteral("Ошибка передачи данных, код 3"),
        QStringLiteral("Внутренняя ошибка взаимодействия с FLASH памятью"),
        QStringLiteral(
            "Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих "
            "команд не могут быть выполнены"),
    };
}

QStringList DefaultGsmStateTexts() {
    // Twelve texts, kept in this order.
    return {
        QStringLiteral("Инициализация модема"),
        QStringLiteral("Сервисный режим, обновление микропрограммы GSM модуля"),
        QStringLiteral("Основное питание отсутствует, регистрация в сети GSM невозможна"),
        QStringLiteral("SIM карта не установлена"),
        QStringLiteral("SIM карта неисправна или отсутствует"),
        QStringLiteral("Не верный PIN-код"),
        QStringLiteral("SIM карта заблокирована, требуется PUK-код"),
        QStringLiteral("PIN-код принят"),
        QStringLiteral("Зарегистрирован в домашней сети"),
        QStringLiteral("Регистрация в процессе..."),
        QStringLiteral("Зарегистрирован в роуменге"),
        QStringLiteral("Неизвестное состояние GSM модуля"),
    };
}

QString DefaultPortDialogCaption() {
    return QStringLiteral("Выбор COM порта");
}

QString DefaultPortBusyMessage() {
    return QStringLiteral("Не возможно открыть указанный COM порт, возможно он занят другим приложением.");
}

QStringList DefaultSupportedVersions() {
    return {QStringLiteral("H.01.02"), QStringLiteral("H-VELKO.01.02"), QStringLiteral("H-VELKO.01.03"),
            QStringLiteral("H.01.04")};
}

TextLists TextLists::defaults() {
    TextLists t;
    // Three mode names, then a fourth text for a change of mode.
    t.ArmStateTexts = {QStringLiteral("ОХРАНА"), QStringLiteral("НАБЛЮДЕНИЕ"), QStringLiteral("ЗАЩИТА"),
                       QStringLiteral("Смена режима")};
    // Seven names: two relays, then outputs 1 to 5.
    t.OutputNames = QStringList{QStringLiteral("Реле 1"), QStringLiteral("Реле 2")} +
                    numbered(QStringLiteral("Выход "), 1, 5);
    // Seventeen reactions: three fixed ones, then scenarios 1 to 14.
    t.ReactionNames =
        QStringList{QStringLiteral("Нет реакции"), QStringLiteral("Включить"), QStringLiteral("Выключить")} +
        numbered(QStringLiteral("сценарий "), 1, 14);
    // Eighteen actions: five fixed ones, then outputs 1 to 5 and profiles 1 to 8.
    t.ActionNames = QStringList{QStringLiteral("Нет действия"), QStringLiteral("Перейти в реж. Охрана"),
                                QStringLiteral("Перейти в реж. Наблюдение"),
                                QStringLiteral("Управление Реле 1"), QStringLiteral("Управление Реле 2")} +
                    numbered(QStringLiteral("Управление Выходом "), 1, 5) +
                    numbered(QStringLiteral("Применить профиль "), 1, 8);
    // Eight indication modes; the last says an extended indication board is fitted.
    t.IndicationModes = {
        QStringLiteral("Показывать состояние входов 1-8 на индикаторах In1-In8"),
        QStringLiteral("Показывать уровень GSM сигнала на индикаторах In1-In8"),
        QStringLiteral("Показывать состояние входов 9-16 на индикаторах In1-In8"),
        QStringLiteral("Показывать состояние входов на индикаторах In1-In4"),
        QStringLiteral("Показывать уровень GSM сигнала на индикаторах In1-In4"),
        QStringLiteral("Показывать состояние выходов на индикаторах In1-In4"),
        QStringLiteral("Показывать информацию попеременно"),
        QStringLiteral("Установлена плата расширенной индикации"),
    };
    // Two grammatical forms of the same word, neuter and masculine.
    t.PermissionWords = {QStringLiteral("Разрешено"), QStringLiteral("Разрешен")};
    // Each caption begins and ends with a blank that belongs to the text.
    t.EventGroupCaptions = {
        QStringLiteral(" События воздействующие на это реле [Вкладка | Воздействие | Событие] "),
        QStringLiteral(" События воздействующие на этот выход [Вкладка | Воздействие | Событие] "),
    };
    // These two lists come from the functions that also give them on their own, so each default is
    // written once.
    t.GsmStateTexts = DefaultGsmStateTexts();
    t.OperationMessages = DefaultOperationMessages();
    t.SignalShapeCaption = QStringLiteral("Форма сигнала");
    t.ScenarioNumberCaption = QStringLiteral("Сценарий №");
    t.CycleWord = QStringLiteral("ЦИКЛ");
    t.HighWord = QStringLiteral("ВЫС");
    t.LowWord = QStringLiteral("НИЗ");
    // The port dialog texts are shared in the same way.
    t.PortDialogCaption = DefaultPortDialogCaption();
    t.PortBusyMessage = DefaultPortBusyMessage();
    t.VersionsCaption = QStringLiteral("для версий устройства");
    t.AboutCaption = QStringLiteral("О программе");
    t.MemoryFullMessage = QStringLiteral("Вся память использована");
    t.KeyCodePrefix = QStringLiteral("Ключ с кодом: ");
    t.KeyExistsSuffix = QStringLiteral(", уже внесен в таблицу");
    t.ModeOnOutputCaption = QStringLiteral("Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе ");
    return t;
}

} // namespace qrx
