<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>qrxconf</name>
    <message>
        <source>Невозможно сохранить файл %1</source>
        <translation>Cannot save the file %1</translation>
    </message>
    <message>
        <source>Резервная копия конфигурации контроллера сохранена: %1</source>
        <translation>The controller&apos;s configuration was backed up to %1</translation>
    </message>
    <message>
        <source>Баланс лицевого счета: %1</source>
        <translation>Account balance: %1</translation>
    </message>
    <message>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Профиль %1</source>
        <translation>Profile %1</translation>
    </message>
    <message>
        <source>Язык будет изменен при следующем запуске программы.</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
    <message>
        <source>Программа уже запущена</source>
        <translation>The program is already running</translation>
    </message>
    <message>
        <source>Файл уже существует, заменить?</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранение конфигурации</source>
        <translation>Saving the configuration</translation>
    </message>
    <message>
        <source>Открытие файла конфигурации</source>
        <translation>Opening a configuration file</translation>
    </message>
    <message>
        <source>Файлы конфигурации (*.cnt)</source>
        <translation>Configuration files (*.cnt)</translation>
    </message>
    <message>
        <source>Файл не найден.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Папка не найдена.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл %1.
Изменения конфигурации будут потеряны. Закрыть программу?</source>
        <translation>Cannot save the file %1.
The changes to the configuration will be lost. Close the program?</translation>
    </message>
    <message>
        <source>Сохранить диагностику</source>
        <translation>Save diagnostics</translation>
    </message>
    <message>
        <source>Архивы (*.tar.gz)</source>
        <translation>Archives (*.tar.gz)</translation>
    </message>
    <message>
        <source>Отчет сохранен в файл
%1</source>
        <translation>The report was saved to the file
%1</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Чтение прервано, считанные данные не сохранены</source>
        <translation>Reading interrupted; the data read was not kept</translation>
    </message>
    <message>
        <source>Программирование прервано: контроллер запрограммирован не полностью, запрограммируйте его снова</source>
        <translation>Programming interrupted: the controller is only partly programmed; program it again</translation>
    </message>
    <message>
        <source>Восстановление заводской конфигурации прервано: контроллер записан не полностью, повторите восстановление</source>
        <translation>Restoring the factory configuration interrupted: the controller is only partly written; restore it again</translation>
    </message>
    <message>
        <source>Команда прервана, в контроллер ничего не записано</source>
        <translation>Command interrupted; nothing was written to the controller</translation>
    </message>
    <message>
        <source>Контроллер не содержит достоверную конфигурацию, резервная копия не сохранена.</source>
        <translation>The controller holds no valid configuration; no backup was saved.</translation>
    </message>
    <message>
        <source>Административный пароль не задан, команда не выполнена</source>
        <translation>No administrative password is set; the command was not carried out</translation>
    </message>
    <message>
        <source>Аккумулятор подключен</source>
        <translation>Battery connected</translation>
    </message>
    <message>
        <source>Аккумулятор не подключен</source>
        <translation>Battery not connected</translation>
    </message>
    <message>
        <source>Тестирование АКБ,</source>
        <translation>Testing the battery,</translation>
    </message>
    <message>
        <source>подождите (не более 1 мин.)</source>
        <translation>please wait (1 min. at most)</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа</source>
        <translation>No exchange without the password: the program cannot get the key code</translation>
    </message>
    <message>
        <source>Запущен ModemManager: он опрашивает каждый новый USB-COM адаптер как модем и может занять порт. Если порт контроллера занят или не отвечает, остановите его: %1</source>
        <translation>ModemManager is running: it probes every new USB-COM adapter as a modem and may take the port. If the controller&apos;s port is busy or does not answer, stop it: %1</translation>
    </message>
    <message>
        <source>Запущен brltty: он захватывает некоторые USB-COM адаптеры как дисплеи Брайля, и их порт исчезает. Если дисплей Брайля здесь не нужен, удалите его: %1</source>
        <translation>brltty is running: it takes some USB-COM adapters for Braille displays, and their port disappears. If no Braille display is needed here, remove it: %1</translation>
    </message>
    <message>
        <source>У пользователя нет прав на доступ к порту %1, и группа порта их не дает: читать и писать в него может только владелец.</source>
        <translation>The user may not use the port %1, and the port&apos;s group gives no access: only its owner may read and write it.</translation>
    </message>
    <message>
        <source>У пользователя пока нет прав на доступ к порту %1. Порт принадлежит группе %2, в которую пользователь добавлен уже после входа в систему; группа действует только с нового входа: выйдите из системы и войдите заново (или перезагрузите компьютер).</source>
        <translation>The user may not use the port %1 yet. The port belongs to the group %2, which the user joined after logging in; a group counts from the next login only: log out and in again (or restart the computer).</translation>
    </message>
    <message>
        <source>У пользователя нет прав на доступ к порту %1. Порт принадлежит группе %2: добавьте пользователя в эту группу командой
%3
и войдите в систему заново (новая группа действует только с нового входа).</source>
        <translation>The user may not use the port %1. The port belongs to the group %2: add the user to that group with the command
%3
and log in again (a new group counts from the next login only).</translation>
    </message>
    <message>
        <source>Административный пароль не задан (страница &quot;Общие параметры соединений&quot;). Контроллеру будет передан пустой пароль. Контроллер, защищенный паролем, в ответ начнет сброс своего пароля, как при восстановлении заводской конфигурации.

Передать пустой пароль?</source>
        <translation>No administrative password is set (page &quot;General connection parameters&quot;). An empty password will be sent to the controller. A controller protected by a password answers by starting to reset its password, as when the factory configuration is restored.

Send the empty password?</translation>
    </message>
    <message>
        <source>Файл %1 не прошёл проверку и не может быть переименован; программа его не перезапишет.</source>
        <translation>The file %1 failed the check and cannot be renamed; the program will not overwrite it.</translation>
    </message>
    <message>
        <source>Файл %1 не прошёл проверку и сохранён как %2.</source>
        <translation>The file %1 failed the check and was kept as %2.</translation>
    </message>
    <message>
        <source>Контроллер аппаратной версии %1 не поддерживает функцию передачи данных CSD.</source>
        <translation>The controller of hardware version %1 does not support CSD data transfer.</translation>
    </message>
    <message>
        <source>На вкладке &quot;Соединение %1&quot;, установите параметр &quot;Тип соединения&quot; в состояние отличное от &quot;Pathorix&quot;.</source>
        <translation>On the tab &quot;Connection %1&quot;, set &quot;Connection type&quot; to anything other than &quot;Pathorix&quot;.</translation>
    </message>
    <message>
        <source>Открыть резервную копию...</source>
        <translation>Open backup...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отчет о конфигурации...</source>
        <translation>Configuration report...</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Журнал обмена</source>
        <translation>Line log</translation>
    </message>
    <message>
        <source>Сохранить диагностику...</source>
        <translation>Save diagnostics...</translation>
    </message>
    <message>
        <source> Состояние контроллера </source>
        <translation> Controller state </translation>
    </message>
    <message>
        <source>Режим:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>GSM модем:</source>
        <translation>GSM modem:</translation>
    </message>
    <message>
        <source>Уровень сигнала:</source>
        <translation>Signal level:</translation>
    </message>
    <message>
        <source>Температура модема:</source>
        <translation>Modem temperature:</translation>
    </message>
    <message>
        <source>Имитировать активизацию входа</source>
        <translation>Simulate input activation</translation>
    </message>
    <message>
        <source>Включить исполнительное устройство</source>
        <translation>Switch the actuator on</translation>
    </message>
    <message>
        <source>Выключить исполнительное устройство</source>
        <translation>Switch the actuator off</translation>
    </message>
    <message>
        <source>Сохранять резервную копию конфигурации контроллера перед программированием</source>
        <translation>Back up the controller&apos;s configuration before programming</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Р1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Р2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Вых.1</source>
        <translation>Out 1</translation>
    </message>
    <message>
        <source>Вых.2</source>
        <translation>Out 2</translation>
    </message>
    <message>
        <source>Вых.3</source>
        <translation>Out 3</translation>
    </message>
    <message>
        <source>Вых.4</source>
        <translation>Out 4</translation>
    </message>
    <message>
        <source>Вых.5</source>
        <translation>Out 5</translation>
    </message>
    <message>
        <source>При падении питания</source>
        <translation>On power failure</translation>
    </message>
    <message>
        <source>нет реакции</source>
        <translation>No reaction</translation>
    </message>
    <message>
        <source>включить</source>
        <translation>Switch on</translation>
    </message>
    <message>
        <source>выключить</source>
        <translation>Switch off</translation>
    </message>
    <message>
        <source>При восстановлении питания</source>
        <translation>On power recovery</translation>
    </message>
    <message>
        <source>Напряжение основного питания</source>
        <translation>Main supply voltage</translation>
    </message>
    <message>
        <source>При разряде до 1-й границы</source>
        <translation>On discharge to the 1st limit</translation>
    </message>
    <message>
        <source>При разряде до 2-й границы</source>
        <translation>On discharge to the 2nd limit</translation>
    </message>
    <message>
        <source>Первая граница разряда</source>
        <translation>First discharge limit</translation>
    </message>
    <message>
        <source>Вторая граница разряда</source>
        <translation>Second discharge limit</translation>
    </message>
    <message>
        <source>Заряд</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>1-я граница</source>
        <translation>1st limit</translation>
    </message>
    <message>
        <source>2-я граница</source>
        <translation>2nd limit</translation>
    </message>
    <message>
        <source>Показывать активность входов на ArmOut в реж. ОХРАНА</source>
        <translation>Show input activity on ArmOut in ARMED mode</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ импульсом</source>
        <translation>ARMED/OBSERVE change by a pulse</translation>
    </message>
    <message>
        <source>Замыкание входа - ОХРАНА, размыкание - НАБЛЮДЕНИЕ</source>
        <translation>Input closed - ARMED, open - OBSERVE</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory</source>
        <translation>ARMED/OBSERVE change - TouchMemory</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮД. - TM, ЗАЩИТА/НАБЛЮД. - импульс</source>
        <translation>ARMED/OBSERVE - TM, PROTECT/OBSERVE - pulse</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮДЕНИЕ - TM, ОХРАНА - импульс</source>
        <translation>ARMED/OBSERVE - TM, ARMED - pulse</translation>
    </message>
    <message>
        <source>Профиль - это совокупность параметров объединенных в группу: границы тревожной зоны входов и воздействие на реле и выходы.

При применении профиля его значения заменяют текущие значения параметров контроллера. Профиль может быть применен SMS командой (по названию профиля), планировщиком задач или при смене режима по входу [Arm In].

Границы тревожной зоны изменяются только у тех входов, для которых в профиле установлен флажок.</source>
        <translation>A profile is a group of parameters: the alarm zone limits of the inputs and the actions on the relays and outputs.

When a profile is applied, its values replace the controller&apos;s current parameters. A profile can be applied by an SMS command (by the profile&apos;s name), by the task scheduler or by a mode change on the [Arm In] input.

The alarm zone limits change only for the inputs whose box is checked in the profile.</translation>
    </message>
    <message>
        <source> Границы тревожной зоны </source>
        <translation> Alarm zone limits </translation>
    </message>
    <message>
        <source>В</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>L</translation>
    </message>
    <message>
        <source> Воздействие на реле / выходы </source>
        <translation> Action on relays / outputs </translation>
    </message>
    <message>
        <source>Не проверять CRC при считывании ключей TouchMemory</source>
        <translation>Do not check the CRC when reading TouchMemory keys</translation>
    </message>
    <message>
        <source>Выбор COM порта</source>
        <translation>COM port selection</translation>
    </message>
    <message>
        <source>Калибровка входа</source>
        <translation>Input calibration</translation>
    </message>
    <message>
        <source>Введите желаемое значение </source>
        <translation>Enter the wanted value </translation>
    </message>
    <message>
        <source>Сброс конфигурации</source>
        <translation>Configuration reset</translation>
    </message>
    <message>
        <source>Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе процедуру сброса придется повторить сначала.</source>
        <translation>After the time shown, the configuration is reset to the factory parameters and the configuration password is cleared. Do not disconnect the controller from the PC: the link must not break, or the reset must be started again.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл отчета (PDF)</source>
        <translation>Report file (PDF)</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Только параметры, отличающиеся от заводских</source>
        <translation>Only parameters that differ from the factory ones</translation>
    </message>
    <message>
        <source>Различия конфигураций</source>
        <translation>Configuration differences</translation>
    </message>
    <message>
        <source>Параметры, которые в контроллере не такие, как в программе. Двойной щелчок по строке открывает ее страницу.</source>
        <translation>Parameters that differ between the controller and the program. A double click on a row opens its page.</translation>
    </message>
    <message>
        <source>Соединение %1</source>
        <translation>Connection %1</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Расшифровка</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>ошибка FLASH</source>
        <translation>FLASH error</translation>
    </message>
    <message>
        <source>нужен пароль</source>
        <translation>password required</translation>
    </message>
    <message>
        <source>код %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>переключение в двоичный режим</source>
        <translation>switch to binary mode</translation>
    </message>
    <message>
        <source>сброшено: запоздалые байты</source>
        <translation>dropped: late bytes</translation>
    </message>
    <message>
        <source>пароль (скрыт)</source>
        <translation>password (hidden)</translation>
    </message>
    <message>
        <source>адрес %1, %2 байт</source>
        <translation>address %1, %2 bytes</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>→ контроллер</source>
        <translation>→ controller</translation>
    </message>
    <message>
        <source>← контроллер</source>
        <translation>← controller</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>В программе</source>
        <translation>In the program</translation>
    </message>
    <message>
        <source>В контроллере</source>
        <translation>In the controller</translation>
    </message>
    <message>
        <source>Байты без имени: %1</source>
        <translation>Unnamed bytes: %1</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Вх. %1</source>
        <translation>In. %1</translation>
    </message>
    <message>
        <source>Вх.%1</source>
        <translation>In.%1</translation>
    </message>
    <message>
        <source>ОХРАНА %1</source>
        <translation>ARMED %1</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ %1</source>
        <translation>DISARMED %1</translation>
    </message>
    <message>
        <source>Внутренняя ошибка взаимодействия с FLASH памятью</source>
        <translation>Internal error in the exchange with the FLASH memory</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд не могут быть выполнены</source>
        <translation>No exchange without the password: reading, writing and some control commands cannot be carried out</translation>
    </message>
    <message>
        <source> О</source>
        <translation> A</translation>
    </message>
    <message>
        <source> Н</source>
        <translation> D</translation>
    </message>
    <message>
        <source>Проф.</source>
        <translation>Prof.</translation>
    </message>
</context>
</TS>
