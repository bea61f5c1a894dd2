<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>qrx</name>
    <message>
        <source>Контроллер не содержит достоверную конфигурацию.
Настройте параметры как необходимо и запрограммируйте конфигурацию.</source>
        <translation>The controller holds no valid configuration.
Set the parameters as needed and program the configuration.</translation>
    </message>
    <message>
        <source>Административный пароль не задан (страница "Общие параметры соединений"). Контроллеру будет передан пустой пароль. Контроллер, защищенный паролем, в ответ начнет сброс своего пароля, как при восстановлении заводской конфигурации.

Передать пустой пароль?</source>
        <translation>The administrative password is not set (page "Common connection settings"). An empty password will be sent to the controller. A password-protected controller answers by starting to reset its password, as when restoring the factory configuration.

Send an empty password?</translation>
    </message>
    <message>
        <source>
Аккумулятор подключен</source>
        <translation>
Battery connected</translation>
    </message>
    <message>
        <source>Тестирование АКБ,
подождите (не более 1 мин.)</source>
        <translation>Testing the battery,
please wait (at most 1 min.)</translation>
    </message>
    <message>
        <source>
Аккумулятор не подключен</source>
        <translation>
Battery not connected</translation>
    </message>
    <message>
        <source>Пауза между окончанием одного соединения и началом нового, Сек.</source>
        <translation>Pause between the end of one connection and the start of the next, s</translation>
    </message>
    <message>
        <source>Всегда подтверждать выполнение SMS команды</source>
        <translation>Always confirm that an SMS command was carried out</translation>
    </message>
    <message>
        <source>SMS управление только с телефонов из списка</source>
        <translation>SMS control only from the phones in the list</translation>
    </message>
    <message>
        <source>DTMF управление только с телефонов из списка</source>
        <translation>DTMF control only from the phones in the list</translation>
    </message>
    <message>
        <source>Принцип чередования соединений при голосовом оповещении</source>
        <translation>How connections alternate for voice notification</translation>
    </message>
    <message>
        <source>Чередование от 1 до 8 по кольцу, без приоритета.</source>
        <translation>Round robin from 1 to 8, no priority.</translation>
    </message>
    <message>
        <source>Приоритет у соединения с меньшим номером.</source>
        <translation>Priority to the connection with the lower number.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до полной передачи.</source>
        <translation>Priority to the current connection, until all is sent.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до первой неудачи.</source>
        <translation>Priority to the current connection, until the first failure.</translation>
    </message>
    <message>
        <source>SMS команды полученные позднее указанного времени, с момента отправки, не выполнять</source>
        <translation>Do not carry out SMS commands received later than this after they were sent</translation>
    </message>
    <message>
        <source>Протокол передачи данных</source>
        <translation>Data transfer protocol</translation>
    </message>
    <message>
        <source>Адрес устройства в сети Modbus</source>
        <translation>Device address in the Modbus network</translation>
    </message>
    <message>
        <source>Административный пароль и пароль защиты конфигурации</source>
        <translation>Administrative password and configuration protection password</translation>
    </message>
    <message>
        <source>PIN код</source>
        <translation>PIN code</translation>
    </message>
    <message>
        <source>Пароль доступа для DTMF управления</source>
        <translation>Access password for DTMF control</translation>
    </message>
    <message>
        <source>Пароль доступа для SMS управления</source>
        <translation>Access password for SMS control</translation>
    </message>
    <message>
        <source>Номер телефона SMS центра</source>
        <translation>SMS centre phone number</translation>
    </message>
    <message>
        <source>Контроль баланса: USSD команда запроса</source>
        <translation>Balance check: USSD request command</translation>
    </message>
    <message>
        <source>Контроль баланса: Ключевое слово для идентификации сообщения о балансе</source>
        <translation>Balance check: Keyword that identifies the balance message</translation>
    </message>
    <message>
        <source>Контроль баланса: Формировать оповещение при значении равном или меньше (0 - 65535)</source>
        <translation>Balance check: Notify at a value equal to or below (0 - 65535)</translation>
    </message>
    <message>
        <source>Контроль баланса: Период запроса информации о балансе в часах (0 - 255)</source>
        <translation>Balance check: Balance request period in hours (0 - 255)</translation>
    </message>
    <message>
        <source> ч</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Приоритет транспорта</source>
        <translation>Transport priority</translation>
    </message>
    <message>
        <source>Голосовое и SMS оповещения равнозначны</source>
        <translation>Voice and SMS notifications are equal</translation>
    </message>
    <message>
        <source>Посылать SMS только если не доставлено голосовое оповещ.</source>
        <translation>Send SMS only if the voice notification failed</translation>
    </message>
    <message>
        <source>Голосовое оповещение только если не отправлено SMS</source>
        <translation>Voice notification only if the SMS was not sent</translation>
    </message>
    <message>
        <source>принадлежит группе</source>
        <translation>belongs to group</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Снять данные с передачи, если не переданны за</source>
        <translation>Voice notification: Drop data not sent within</translation>
    </message>
    <message>
        <source>Реакция на входящий вызов</source>
        <translation>Reaction to an incoming call</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, с паролем (DTMF управление)</source>
        <translation>Answer and open the voice menu, with password (DTMF control)</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, без пароля (DTMF управление)</source>
        <translation>Answer and open the voice menu, without password (DTMF control)</translation>
    </message>
    <message>
        <source>Отбить (DTMF управление невозможно)</source>
        <translation>Reject (no DTMF control)</translation>
    </message>
    <message>
        <source>Отбить и изменить режим (ОХРАНА/НАБЛЮДЕНИЕ)</source>
        <translation>Reject and change the mode (ARMED/DISARMED)</translation>
    </message>
    <message>
        <source>Воздействие на реле/выходы при входящем вызове</source>
        <translation>Effect on relays/outputs on an incoming call</translation>
    </message>
    <message>
        <source>реле/выход</source>
        <translation>relay/output</translation>
    </message>
    <message>
        <source>Реле 1</source>
        <translation>Relay 1</translation>
    </message>
    <message>
        <source>Реле 2</source>
        <translation>Relay 2</translation>
    </message>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Выход 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Выход 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Выход 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>воздействие</source>
        <translation>effect</translation>
    </message>
    <message>
        <source>нет реакции</source>
        <translation>no reaction</translation>
    </message>
    <message>
        <source>включить</source>
        <translation>switch on</translation>
    </message>
    <message>
        <source>выключить</source>
        <translation>switch off</translation>
    </message>
    <message>
        <source>сценарий 1</source>
        <translation>scenario 1</translation>
    </message>
    <message>
        <source>сценарий 2</source>
        <translation>scenario 2</translation>
    </message>
    <message>
        <source>сценарий 3</source>
        <translation>scenario 3</translation>
    </message>
    <message>
        <source>сценарий 4</source>
        <translation>scenario 4</translation>
    </message>
    <message>
        <source>сценарий 5</source>
        <translation>scenario 5</translation>
    </message>
    <message>
        <source>сценарий 6</source>
        <translation>scenario 6</translation>
    </message>
    <message>
        <source>сценарий 7</source>
        <translation>scenario 7</translation>
    </message>
    <message>
        <source>сценарий 8</source>
        <translation>scenario 8</translation>
    </message>
    <message>
        <source>сценарий 9</source>
        <translation>scenario 9</translation>
    </message>
    <message>
        <source>сценарий 10</source>
        <translation>scenario 10</translation>
    </message>
    <message>
        <source>сценарий 11</source>
        <translation>scenario 11</translation>
    </message>
    <message>
        <source>сценарий 12</source>
        <translation>scenario 12</translation>
    </message>
    <message>
        <source>сценарий 13</source>
        <translation>scenario 13</translation>
    </message>
    <message>
        <source>сценарий 14</source>
        <translation>scenario 14</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Отбой вызова, без соединения, считать успешной доставкой</source>
        <translation>Voice notification: A call rejected without connection counts as delivered</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Разрешено</source>
        <translation>Voice notification: Enabled</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Продолжительность исходящего голосового соединения</source>
        <translation>Voice notification: Duration of the outgoing voice call</translation>
    </message>
    <message>
        <source>По длине сообщения</source>
        <translation>By message length</translation>
    </message>
    <message>
        <source>Задается DTMF упр.</source>
        <translation>Set by DTMF control</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Голосовое</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Голосовое QZ</source>
        <translation>Voice QZ</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников</source>
        <translation>Voice notification: Send messages from these sources</translation>
    </message>
    <message>
        <source>входы</source>
        <translation>inputs</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: ОХРАНА</source>
        <translation>Voice notification: Send messages from these sources: ARMED</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: ОХРАНА 2</source>
        <translation>Voice notification: Send messages from these sources: ARMED 2</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: ОХРАНА 3</source>
        <translation>Voice notification: Send messages from these sources: ARMED 3</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: ОХРАНА 4</source>
        <translation>Voice notification: Send messages from these sources: ARMED 4</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ</source>
        <translation>Voice notification: Send messages from these sources: DISARMED</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 2</source>
        <translation>Voice notification: Send messages from these sources: DISARMED 2</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 3</source>
        <translation>Voice notification: Send messages from these sources: DISARMED 3</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 4</source>
        <translation>Voice notification: Send messages from these sources: DISARMED 4</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: ЗАЩИТА</source>
        <translation>Voice notification: Send messages from these sources: PROTECT</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: Системные события</source>
        <translation>Voice notification: Send messages from these sources: System events</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: Тестовое / инфо. сообщения</source>
        <translation>Voice notification: Send messages from these sources: Test / info messages</translation>
    </message>
    <message>
        <source>Голосовое оповещение: Передавать сообщения от следующих источников: GPS</source>
        <translation>Voice notification: Send messages from these sources: GPS</translation>
    </message>
    <message>
        <source>SMS: Снять данные с передачи, если не переданны за</source>
        <translation>SMS: Drop data not sent within</translation>
    </message>
    <message>
        <source>SMS: Язык интерфейса</source>
        <translation>SMS: Interface language</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>SMS: В сообщении передавать</source>
        <translation>SMS: Include in the message</translation>
    </message>
    <message>
        <source>Код ключа TouchMem</source>
        <translation>TouchMem key code</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>SMS: Контроль ошибок управляющих сообщений</source>
        <translation>SMS: Error check of control messages</translation>
    </message>
    <message>
        <source>SMS: Разрешено</source>
        <translation>SMS: Enabled</translation>
    </message>
    <message>
        <source>SMS: Режим управления подчиненным контроллером</source>
        <translation>SMS: Slave controller control mode</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников</source>
        <translation>SMS: Send messages from these sources</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: ОХРАНА</source>
        <translation>SMS: Send messages from these sources: ARMED</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: ОХРАНА 2</source>
        <translation>SMS: Send messages from these sources: ARMED 2</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: ОХРАНА 3</source>
        <translation>SMS: Send messages from these sources: ARMED 3</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: ОХРАНА 4</source>
        <translation>SMS: Send messages from these sources: ARMED 4</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ</source>
        <translation>SMS: Send messages from these sources: DISARMED</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 2</source>
        <translation>SMS: Send messages from these sources: DISARMED 2</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 3</source>
        <translation>SMS: Send messages from these sources: DISARMED 3</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: НАБЛЮДЕНИЕ 4</source>
        <translation>SMS: Send messages from these sources: DISARMED 4</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: ЗАЩИТА</source>
        <translation>SMS: Send messages from these sources: PROTECT</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: Системные события</source>
        <translation>SMS: Send messages from these sources: System events</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: Тестовое / инфо. сообщения</source>
        <translation>SMS: Send messages from these sources: Test / info messages</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: GPS</source>
        <translation>SMS: Send messages from these sources: GPS</translation>
    </message>
    <message>
        <source>SMS: Передавать сообщения от следующих источников: Профиль</source>
        <translation>SMS: Send messages from these sources: Profile</translation>
    </message>
    <message>
        <source>Текущее время и дата: Часовой пояс</source>
        <translation>Current time and date: Time zone</translation>
    </message>
    <message>
        <source>(GMT) Время по Гринвичу: Дублин, Лондон</source>
        <translation>(GMT) Greenwich Mean Time: Dublin, London</translation>
    </message>
    <message>
        <source>(GMT+2:00) Киев, Харьков</source>
        <translation>(GMT+2:00) Kyiv, Kharkiv</translation>
    </message>
    <message>
        <source>(GMT+3:00) Москва, Санкт-Петербург, Тула</source>
        <translation>(GMT+3:00) Moscow, Saint Petersburg, Tula</translation>
    </message>
    <message>
        <source>(GMT+4:00) Ижевск, Самара</source>
        <translation>(GMT+4:00) Izhevsk, Samara</translation>
    </message>
    <message>
        <source>(GMT+5:00) Екатеринбург</source>
        <translation>(GMT+5:00) Yekaterinburg</translation>
    </message>
    <message>
        <source>(GMT+6:00) Омск, Новосибирск, Алма-Ата</source>
        <translation>(GMT+6:00) Omsk, Novosibirsk, Almaty</translation>
    </message>
    <message>
        <source>(GMT+7:00) Красноярск</source>
        <translation>(GMT+7:00) Krasnoyarsk</translation>
    </message>
    <message>
        <source>(GMT+8:00) Иркутск</source>
        <translation>(GMT+8:00) Irkutsk</translation>
    </message>
    <message>
        <source>(GMT+9:00) Якутск</source>
        <translation>(GMT+9:00) Yakutsk</translation>
    </message>
    <message>
        <source>(GMT+10:00) Владивосток</source>
        <translation>(GMT+10:00) Vladivostok</translation>
    </message>
    <message>
        <source>Текущее время и дата: Автоматический переход на летнее время и обратно</source>
        <translation>Current time and date: Switch to summer time and back automatically</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 1</source>
        <translation>Contents of the info message: In 1</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 2</source>
        <translation>Contents of the info message: In 2</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 3</source>
        <translation>Contents of the info message: In 3</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 4</source>
        <translation>Contents of the info message: In 4</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 5</source>
        <translation>Contents of the info message: In 5</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 6</source>
        <translation>Contents of the info message: In 6</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 7</source>
        <translation>Contents of the info message: In 7</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 8</source>
        <translation>Contents of the info message: In 8</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 9</source>
        <translation>Contents of the info message: In 9</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 10</source>
        <translation>Contents of the info message: In 10</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 11</source>
        <translation>Contents of the info message: In 11</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 12</source>
        <translation>Contents of the info message: In 12</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 13</source>
        <translation>Contents of the info message: In 13</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 14</source>
        <translation>Contents of the info message: In 14</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 15</source>
        <translation>Contents of the info message: In 15</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вх. 16</source>
        <translation>Contents of the info message: In 16</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Р1</source>
        <translation>Contents of the info message: R1</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Р2</source>
        <translation>Contents of the info message: R2</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вых.1</source>
        <translation>Contents of the info message: Out1</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вых.2</source>
        <translation>Contents of the info message: Out2</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вых.3</source>
        <translation>Contents of the info message: Out3</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вых.4</source>
        <translation>Contents of the info message: Out4</translation>
    </message>
    <message>
        <source>Состав информационного сообщения: Вых.5</source>
        <translation>Contents of the info message: Out5</translation>
    </message>
    <message>
        <source>Состав информационного сообщения</source>
        <translation>Contents of the info message</translation>
    </message>
    <message>
        <source>резерв</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>Планировщик задач</source>
        <translation>Task scheduler</translation>
    </message>
    <message>
        <source>строка %1, задача включена</source>
        <translation>row %1, task enabled</translation>
    </message>
    <message>
        <source>строка %1, резерв</source>
        <translation>row %1, reserved</translation>
    </message>
    <message>
        <source>строка %1, дни недели</source>
        <translation>row %1, days of the week</translation>
    </message>
    <message>
        <source>Пн</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>Ср</source>
        <translation>We</translation>
    </message>
    <message>
        <source>Чт</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>Пт</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Сб</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Вс</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Планировщик задач: Время</source>
        <translation>Task scheduler: Time</translation>
    </message>
    <message>
        <source>строка %1, часы</source>
        <translation>row %1, hours</translation>
    </message>
    <message>
        <source>строка %1, минуты</source>
        <translation>row %1, minutes</translation>
    </message>
    <message>
        <source>Планировщик задач: Тест</source>
        <translation>Task scheduler: Test</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>Планировщик задач: Инфо</source>
        <translation>Task scheduler: Info</translation>
    </message>
    <message>
        <source>Планировщик задач: Действие</source>
        <translation>Task scheduler: Action</translation>
    </message>
    <message>
        <source>Нет действия</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Перейти в реж. Охрана</source>
        <translation>Switch to Armed mode</translation>
    </message>
    <message>
        <source>Перейти в реж. Наблюдение</source>
        <translation>Switch to Disarmed mode</translation>
    </message>
    <message>
        <source>Управление Реле 1</source>
        <translation>Control Relay 1</translation>
    </message>
    <message>
        <source>Управление Реле 2</source>
        <translation>Control Relay 2</translation>
    </message>
    <message>
        <source>Управление Выходом 1</source>
        <translation>Control Output 1</translation>
    </message>
    <message>
        <source>Управление Выходом 2</source>
        <translation>Control Output 2</translation>
    </message>
    <message>
        <source>Управление Выходом 3</source>
        <translation>Control Output 3</translation>
    </message>
    <message>
        <source>Управление Выходом 4</source>
        <translation>Control Output 4</translation>
    </message>
    <message>
        <source>Управление Выходом 5</source>
        <translation>Control Output 5</translation>
    </message>
    <message>
        <source>Применить профиль 1</source>
        <translation>Apply profile 1</translation>
    </message>
    <message>
        <source>Применить профиль 2</source>
        <translation>Apply profile 2</translation>
    </message>
    <message>
        <source>Применить профиль 3</source>
        <translation>Apply profile 3</translation>
    </message>
    <message>
        <source>Применить профиль 4</source>
        <translation>Apply profile 4</translation>
    </message>
    <message>
        <source>Применить профиль 5</source>
        <translation>Apply profile 5</translation>
    </message>
    <message>
        <source>Применить профиль 6</source>
        <translation>Apply profile 6</translation>
    </message>
    <message>
        <source>Применить профиль 7</source>
        <translation>Apply profile 7</translation>
    </message>
    <message>
        <source>Применить профиль 8</source>
        <translation>Apply profile 8</translation>
    </message>
    <message>
        <source>Планировщик задач: Доп. параметр</source>
        <translation>Task scheduler: Extra parameter</translation>
    </message>
    <message>
        <source>строка %1, реле/выход или профиль</source>
        <translation>row %1, relay/output or profile</translation>
    </message>
    <message>
        <source>строка %1, воздействие</source>
        <translation>row %1, effect</translation>
    </message>
    <message>
        <source>Основное питание: Время усреднения сигнала</source>
        <translation>Main power: Signal averaging time</translation>
    </message>
    <message>
        <source>Основное питание: Формировать сообщение при отключении</source>
        <translation>Main power: Send a message on power loss</translation>
    </message>
    <message>
        <source>Основное питание: Формировать сообщения не чаще</source>
        <translation>Main power: Send messages no more often than</translation>
    </message>
    <message>
        <source>Основное питание: Формировать сообщение при восстановлении</source>
        <translation>Main power: Send a message when power returns</translation>
    </message>
    <message>
        <source>Основное питание: Отправить GPS информацию при изменении питания</source>
        <translation>Main power: Send GPS information when the power changes</translation>
    </message>
    <message>
        <source>Основное питание: При падении питания</source>
        <translation>Main power: On power loss</translation>
    </message>
    <message>
        <source>Основное питание: При восстановлении питания</source>
        <translation>Main power: When power returns</translation>
    </message>
    <message>
        <source>Батарея: Вторая граница разряда</source>
        <translation>Battery: Second discharge level</translation>
    </message>
    <message>
        <source>Батарея: Формировать сообщение при разряде до второй границы</source>
        <translation>Battery: Send a message at the second discharge level</translation>
    </message>
    <message>
        <source>Батарея: Первая граница разряда</source>
        <translation>Battery: First discharge level</translation>
    </message>
    <message>
        <source>Батарея: Формировать сообщение при разряде до первой границы</source>
        <translation>Battery: Send a message at the first discharge level</translation>
    </message>
    <message>
        <source>Батарея: Отправить GPS информацию при разряде батареи</source>
        <translation>Battery: Send GPS information when the battery discharges</translation>
    </message>
    <message>
        <source>Батарея: При разряде до 2-й границы</source>
        <translation>Battery: At the 2nd discharge level</translation>
    </message>
    <message>
        <source>Батарея: При разряде до 1-й границы</source>
        <translation>Battery: At the 1st discharge level</translation>
    </message>
    <message>
        <source>Индикация</source>
        <translation>Indication</translation>
    </message>
    <message>
        <source>Показывать состояние входов 1-8 на индикаторах In1-In8</source>
        <translation>Show the state of inputs 1-8 on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать уровень GSM сигнала на индикаторах In1-In8</source>
        <translation>Show the GSM signal level on indicators In1-In8</translation>
    </message>
    <message>
        <source>Установлена плата расширенной индикации</source>
        <translation>Extended indication board fitted</translation>
    </message>
    <message>
        <source>Индикация: Показывать прошедшую активность входов вспышками</source>
        <translation>Indication: Show past input activity by flashes</translation>
    </message>
    <message>
        <source>Индикация: Выключить индикаторы In1-In8 при закрытом корпусе</source>
        <translation>Indication: Switch indicators In1-In8 off while the case is closed</translation>
    </message>
    <message>
        <source>Индикация: Показывать активность входов на ArmOut в реж. ОХРАНА</source>
        <translation>Indication: Show input activity on ArmOut in ARMED mode</translation>
    </message>
    <message>
        <source>Температура системной платы: Оповещать о выходе температуры за указанные пределы</source>
        <translation>System board temperature: Notify when the temperature leaves these limits</translation>
    </message>
    <message>
        <source>Температура системной платы: Нижняя граница оповещения</source>
        <translation>System board temperature: Lower notification limit</translation>
    </message>
    <message>
        <source>° C</source>
        <translation> C</translation>
    </message>
    <message>
        <source>Температура системной платы: Верхняя граница оповещения</source>
        <translation>System board temperature: Upper notification limit</translation>
    </message>
    <message>
        <source>Температура системной платы: При падении ниже</source>
        <translation>System board temperature: On falling below</translation>
    </message>
    <message>
        <source>температура</source>
        <translation>temperature</translation>
    </message>
    <message>
        <source>89° C</source>
        <translation>89 C</translation>
    </message>
    <message>
        <source>88° C</source>
        <translation>88 C</translation>
    </message>
    <message>
        <source>87° C</source>
        <translation>87 C</translation>
    </message>
    <message>
        <source>86° C</source>
        <translation>86 C</translation>
    </message>
    <message>
        <source>85° C</source>
        <translation>85 C</translation>
    </message>
    <message>
        <source>84° C</source>
        <translation>84 C</translation>
    </message>
    <message>
        <source>83° C</source>
        <translation>83 C</translation>
    </message>
    <message>
        <source>82° C</source>
        <translation>82 C</translation>
    </message>
    <message>
        <source>81° C</source>
        <translation>81 C</translation>
    </message>
    <message>
        <source>80° C</source>
        <translation>80 C</translation>
    </message>
    <message>
        <source>79° C</source>
        <translation>79 C</translation>
    </message>
    <message>
        <source>78° C</source>
        <translation>78 C</translation>
    </message>
    <message>
        <source>77° C</source>
        <translation>77 C</translation>
    </message>
    <message>
        <source>76° C</source>
        <translation>76 C</translation>
    </message>
    <message>
        <source>75° C</source>
        <translation>75 C</translation>
    </message>
    <message>
        <source>74° C</source>
        <translation>74 C</translation>
    </message>
    <message>
        <source>73° C</source>
        <translation>73 C</translation>
    </message>
    <message>
        <source>72° C</source>
        <translation>72 C</translation>
    </message>
    <message>
        <source>71° C</source>
        <translation>71 C</translation>
    </message>
    <message>
        <source>70° C</source>
        <translation>70 C</translation>
    </message>
    <message>
        <source>69° C</source>
        <translation>69 C</translation>
    </message>
    <message>
        <source>68° C</source>
        <translation>68 C</translation>
    </message>
    <message>
        <source>67° C</source>
        <translation>67 C</translation>
    </message>
    <message>
        <source>66° C</source>
        <translation>66 C</translation>
    </message>
    <message>
        <source>65° C</source>
        <translation>65 C</translation>
    </message>
    <message>
        <source>64° C</source>
        <translation>64 C</translation>
    </message>
    <message>
        <source>63° C</source>
        <translation>63 C</translation>
    </message>
    <message>
        <source>62° C</source>
        <translation>62 C</translation>
    </message>
    <message>
        <source>61° C</source>
        <translation>61 C</translation>
    </message>
    <message>
        <source>60° C</source>
        <translation>60 C</translation>
    </message>
    <message>
        <source>59° C</source>
        <translation>59 C</translation>
    </message>
    <message>
        <source>58° C</source>
        <translation>58 C</translation>
    </message>
    <message>
        <source>57° C</source>
        <translation>57 C</translation>
    </message>
    <message>
        <source>56° C</source>
        <translation>56 C</translation>
    </message>
    <message>
        <source>55° C</source>
        <translation>55 C</translation>
    </message>
    <message>
        <source>54° C</source>
        <translation>54 C</translation>
    </message>
    <message>
        <source>53° C</source>
        <translation>53 C</translation>
    </message>
    <message>
        <source>52° C</source>
        <translation>52 C</translation>
    </message>
    <message>
        <source>51° C</source>
        <translation>51 C</translation>
    </message>
    <message>
        <source>50° C</source>
        <translation>50 C</translation>
    </message>
    <message>
        <source>49° C</source>
        <translation>49 C</translation>
    </message>
    <message>
        <source>48° C</source>
        <translation>48 C</translation>
    </message>
    <message>
        <source>47° C</source>
        <translation>47 C</translation>
    </message>
    <message>
        <source>46° C</source>
        <translation>46 C</translation>
    </message>
    <message>
        <source>45° C</source>
        <translation>45 C</translation>
    </message>
    <message>
        <source>44° C</source>
        <translation>44 C</translation>
    </message>
    <message>
        <source>43° C</source>
        <translation>43 C</translation>
    </message>
    <message>
        <source>42° C</source>
        <translation>42 C</translation>
    </message>
    <message>
        <source>41° C</source>
        <translation>41 C</translation>
    </message>
    <message>
        <source>40° C</source>
        <translation>40 C</translation>
    </message>
    <message>
        <source>39° C</source>
        <translation>39 C</translation>
    </message>
    <message>
        <source>38° C</source>
        <translation>38 C</translation>
    </message>
    <message>
        <source>37° C</source>
        <translation>37 C</translation>
    </message>
    <message>
        <source>36° C</source>
        <translation>36 C</translation>
    </message>
    <message>
        <source>35° C</source>
        <translation>35 C</translation>
    </message>
    <message>
        <source>34° C</source>
        <translation>34 C</translation>
    </message>
    <message>
        <source>33° C</source>
        <translation>33 C</translation>
    </message>
    <message>
        <source>32° C</source>
        <translation>32 C</translation>
    </message>
    <message>
        <source>31° C</source>
        <translation>31 C</translation>
    </message>
    <message>
        <source>30° C</source>
        <translation>30 C</translation>
    </message>
    <message>
        <source>29° C</source>
        <translation>29 C</translation>
    </message>
    <message>
        <source>28° C</source>
        <translation>28 C</translation>
    </message>
    <message>
        <source>27° C</source>
        <translation>27 C</translation>
    </message>
    <message>
        <source>26° C</source>
        <translation>26 C</translation>
    </message>
    <message>
        <source>25° C</source>
        <translation>25 C</translation>
    </message>
    <message>
        <source>24° C</source>
        <translation>24 C</translation>
    </message>
    <message>
        <source>23° C</source>
        <translation>23 C</translation>
    </message>
    <message>
        <source>22° C</source>
        <translation>22 C</translation>
    </message>
    <message>
        <source>21° C</source>
        <translation>21 C</translation>
    </message>
    <message>
        <source>20° C</source>
        <translation>20 C</translation>
    </message>
    <message>
        <source>19° C</source>
        <translation>19 C</translation>
    </message>
    <message>
        <source>18° C</source>
        <translation>18 C</translation>
    </message>
    <message>
        <source>17° C</source>
        <translation>17 C</translation>
    </message>
    <message>
        <source>16° C</source>
        <translation>16 C</translation>
    </message>
    <message>
        <source>15° C</source>
        <translation>15 C</translation>
    </message>
    <message>
        <source>14° C</source>
        <translation>14 C</translation>
    </message>
    <message>
        <source>13° C</source>
        <translation>13 C</translation>
    </message>
    <message>
        <source>12° C</source>
        <translation>12 C</translation>
    </message>
    <message>
        <source>11° C</source>
        <translation>11 C</translation>
    </message>
    <message>
        <source>10° C</source>
        <translation>10 C</translation>
    </message>
    <message>
        <source>9° C</source>
        <translation>9 C</translation>
    </message>
    <message>
        <source>8° C</source>
        <translation>8 C</translation>
    </message>
    <message>
        <source>7° C</source>
        <translation>7 C</translation>
    </message>
    <message>
        <source>6° C</source>
        <translation>6 C</translation>
    </message>
    <message>
        <source>5° C</source>
        <translation>5 C</translation>
    </message>
    <message>
        <source>4° C</source>
        <translation>4 C</translation>
    </message>
    <message>
        <source>3° C</source>
        <translation>3 C</translation>
    </message>
    <message>
        <source>2° C</source>
        <translation>2 C</translation>
    </message>
    <message>
        <source>1° C</source>
        <translation>1 C</translation>
    </message>
    <message>
        <source>0° C</source>
        <translation>0 C</translation>
    </message>
    <message>
        <source>-1° C</source>
        <translation>-1 C</translation>
    </message>
    <message>
        <source>-2° C</source>
        <translation>-2 C</translation>
    </message>
    <message>
        <source>-3° C</source>
        <translation>-3 C</translation>
    </message>
    <message>
        <source>-4° C</source>
        <translation>-4 C</translation>
    </message>
    <message>
        <source>-5° C</source>
        <translation>-5 C</translation>
    </message>
    <message>
        <source>-6° C</source>
        <translation>-6 C</translation>
    </message>
    <message>
        <source>-7° C</source>
        <translation>-7 C</translation>
    </message>
    <message>
        <source>-8° C</source>
        <translation>-8 C</translation>
    </message>
    <message>
        <source>-9° C</source>
        <translation>-9 C</translation>
    </message>
    <message>
        <source>-10° C</source>
        <translation>-10 C</translation>
    </message>
    <message>
        <source>-11° C</source>
        <translation>-11 C</translation>
    </message>
    <message>
        <source>-12° C</source>
        <translation>-12 C</translation>
    </message>
    <message>
        <source>-13° C</source>
        <translation>-13 C</translation>
    </message>
    <message>
        <source>-14° C</source>
        <translation>-14 C</translation>
    </message>
    <message>
        <source>-15° C</source>
        <translation>-15 C</translation>
    </message>
    <message>
        <source>-16° C</source>
        <translation>-16 C</translation>
    </message>
    <message>
        <source>-17° C</source>
        <translation>-17 C</translation>
    </message>
    <message>
        <source>-18° C</source>
        <translation>-18 C</translation>
    </message>
    <message>
        <source>-19° C</source>
        <translation>-19 C</translation>
    </message>
    <message>
        <source>-20° C</source>
        <translation>-20 C</translation>
    </message>
    <message>
        <source>-21° C</source>
        <translation>-21 C</translation>
    </message>
    <message>
        <source>-22° C</source>
        <translation>-22 C</translation>
    </message>
    <message>
        <source>-23° C</source>
        <translation>-23 C</translation>
    </message>
    <message>
        <source>-24° C</source>
        <translation>-24 C</translation>
    </message>
    <message>
        <source>-25° C</source>
        <translation>-25 C</translation>
    </message>
    <message>
        <source>-26° C</source>
        <translation>-26 C</translation>
    </message>
    <message>
        <source>-27° C</source>
        <translation>-27 C</translation>
    </message>
    <message>
        <source>-28° C</source>
        <translation>-28 C</translation>
    </message>
    <message>
        <source>-29° C</source>
        <translation>-29 C</translation>
    </message>
    <message>
        <source>-30° C</source>
        <translation>-30 C</translation>
    </message>
    <message>
        <source>-31° C</source>
        <translation>-31 C</translation>
    </message>
    <message>
        <source>-32° C</source>
        <translation>-32 C</translation>
    </message>
    <message>
        <source>-33° C</source>
        <translation>-33 C</translation>
    </message>
    <message>
        <source>-34° C</source>
        <translation>-34 C</translation>
    </message>
    <message>
        <source>-35° C</source>
        <translation>-35 C</translation>
    </message>
    <message>
        <source>-36° C</source>
        <translation>-36 C</translation>
    </message>
    <message>
        <source>-37° C</source>
        <translation>-37 C</translation>
    </message>
    <message>
        <source>-38° C</source>
        <translation>-38 C</translation>
    </message>
    <message>
        <source>-39° C</source>
        <translation>-39 C</translation>
    </message>
    <message>
        <source>Температура системной платы: При превышении</source>
        <translation>System board temperature: On rising above</translation>
    </message>
    <message>
        <source>Датчик вскрытия корпуса: Оповещать о вскрытии корпуса устройства</source>
        <translation>Tamper sensor: Notify when the device case is opened</translation>
    </message>
    <message>
        <source>Датчик вскрытия корпуса: Инверсия</source>
        <translation>Tamper sensor: Inverted</translation>
    </message>
    <message>
        <source>Датчик вскрытия корпуса: При вскрытии устройства</source>
        <translation>Tamper sensor: When the device is opened</translation>
    </message>
    <message>
        <source>В режиме ЗАЩИТА контролируются следующие входы: Вх. %1</source>
        <translation>In PROTECT mode these inputs are watched: In %1</translation>
    </message>
    <message>
        <source>Режим входа: Задержка взвода после поступления активного уровня, С</source>
        <translation>Input mode: Arming delay after the active level arrives, s</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Режим входа</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ импульсом</source>
        <translation>ARMED/DISARMED changed by a pulse</translation>
    </message>
    <message>
        <source>Замыкание входа - ОХРАНА, размыкание - НАБЛЮДЕНИЕ</source>
        <translation>Input closed - ARMED, open - DISARMED</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory</source>
        <translation>ARMED/DISARMED changed by TouchMemory</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮД. - TM, ЗАЩИТА/НАБЛЮД. - импульс</source>
        <translation>ARMED/DISARMED - TM, PROTECT/DISARMED - pulse</translation>
    </message>
    <message>
        <source>ОХРАНА/НАБЛЮДЕНИЕ - TM, ОХРАНА - импульс</source>
        <translation>ARMED/DISARMED - TM, ARMED - pulse</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Реле 1</source>
        <translation>Switch to ARMED mode: Relay 1</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Реле 2</source>
        <translation>Switch to ARMED mode: Relay 2</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Выход 1</source>
        <translation>Switch to ARMED mode: Output 1</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Выход 2</source>
        <translation>Switch to ARMED mode: Output 2</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Выход 3</source>
        <translation>Switch to ARMED mode: Output 3</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Выход 4</source>
        <translation>Switch to ARMED mode: Output 4</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА: Выход 5</source>
        <translation>Switch to ARMED mode: Output 5</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Реле 1</source>
        <translation>Switch to DISARMED: Relay 1</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Реле 2</source>
        <translation>Switch to DISARMED: Relay 2</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Выход 1</source>
        <translation>Switch to DISARMED: Output 1</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Выход 2</source>
        <translation>Switch to DISARMED: Output 2</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Выход 3</source>
        <translation>Switch to DISARMED: Output 3</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Выход 4</source>
        <translation>Switch to DISARMED: Output 4</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ: Выход 5</source>
        <translation>Switch to DISARMED: Output 5</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Реле 1</source>
        <translation>Countdown started: Relay 1</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Реле 2</source>
        <translation>Countdown started: Relay 2</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Выход 1</source>
        <translation>Countdown started: Output 1</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Выход 2</source>
        <translation>Countdown started: Output 2</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Выход 3</source>
        <translation>Countdown started: Output 3</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Выход 4</source>
        <translation>Countdown started: Output 4</translation>
    </message>
    <message>
        <source>Начат обратный отсчет: Выход 5</source>
        <translation>Countdown started: Output 5</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Реле 1</source>
        <translation>Switch to PROTECT mode: Relay 1</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Реле 2</source>
        <translation>Switch to PROTECT mode: Relay 2</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Выход 1</source>
        <translation>Switch to PROTECT mode: Output 1</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Выход 2</source>
        <translation>Switch to PROTECT mode: Output 2</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Выход 3</source>
        <translation>Switch to PROTECT mode: Output 3</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Выход 4</source>
        <translation>Switch to PROTECT mode: Output 4</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА: Выход 5</source>
        <translation>Switch to PROTECT mode: Output 5</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА</source>
        <translation>Switch to ARMED mode</translation>
    </message>
    <message>
        <source>профиль</source>
        <translation>profile</translation>
    </message>
    <message>
        <source>Не применять профиль</source>
        <translation>Do not apply a profile</translation>
    </message>
    <message>
        <source>Переход в НАБЛЮДЕНИЕ</source>
        <translation>Switch to DISARMED</translation>
    </message>
    <message>
        <source>Начат обратный отсчет</source>
        <translation>Countdown started</translation>
    </message>
    <message>
        <source>Переход в режим ЗАЩИТА</source>
        <translation>Switch to PROTECT mode</translation>
    </message>
    <message>
        <source>Ключи TouchMemory: Код ключа TOUCH</source>
        <translation>TouchMemory keys: TOUCH key code</translation>
    </message>
    <message>
        <source>Ключи TouchMemory: Имя пользователя</source>
        <translation>TouchMemory keys: User name</translation>
    </message>
    <message>
        <source>Ключи TouchMemory: О</source>
        <translation>TouchMemory keys: A</translation>
    </message>
    <message>
        <source>Ключи TouchMemory: Н</source>
        <translation>TouchMemory keys: D</translation>
    </message>
    <message>
        <source>Ключи TouchMemory</source>
        <translation>TouchMemory keys</translation>
    </message>
    <message>
        <source>Ключи TouchMemory: Проф.</source>
        <translation>TouchMemory keys: Prof.</translation>
    </message>
    <message>
        <source>Порт питания датчиков (10VS)</source>
        <translation>Sensor power port (10VS)</translation>
    </message>
    <message>
        <source>Зависит от режима (Охрана - включен, Наблюдение - выключен)</source>
        <translation>Depends on the mode (Armed - on, Disarmed - off)</translation>
    </message>
    <message>
        <source>Питание всегда подано</source>
        <translation>Power always on</translation>
    </message>
    <message>
        <source>Питание по шлейфу со сбросом: Время снятия питания в случае формирования тревоги от любого ассоциированного входа</source>
        <translation>Loop power with reset: Power-off time after an alarm from any associated input</translation>
    </message>
    <message>
        <source>Порт питания датчиков (10VS): Время восстановления опроса входов после подачи питания</source>
        <translation>Sensor power port (10VS): Time until inputs are polled again after power is applied</translation>
    </message>
    <message>
        <source>Включение устройства: Задержка опроса входов при включении или при выходе из режима пониженного потребления</source>
        <translation>Device start: Input polling delay at power-on or when leaving low-power mode</translation>
    </message>
    <message>
        <source>Название входа</source>
        <translation>Input name</translation>
    </message>
    <message>
        <source>Название активного состояния входа</source>
        <translation>Name of the input's active state</translation>
    </message>
    <message>
        <source>Название пассивного состояния входа</source>
        <translation>Name of the input's passive state</translation>
    </message>
    <message>
        <source>Время усреднения входного сгнала</source>
        <translation>Input signal averaging time</translation>
    </message>
    <message>
        <source>Активный входной уровень</source>
        <translation>Active input level</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.) или высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>Low (Uin &lt;= lower limit) or high (Uin &gt;= upper limit)</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low (Uin &lt;= lower limit)</translation>
    </message>
    <message>
        <source>Свободный (Нижн. гр. &lt;= Uвх. &lt;= Верхн. гр.)</source>
        <translation>Free (lower limit &lt;= Uin &lt;= upper limit)</translation>
    </message>
    <message>
        <source>Высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High (Uin &gt;= upper limit)</translation>
    </message>
    <message>
        <source>Низкий гистерезисный (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low with hysteresis (Uin &lt;= lower limit)</translation>
    </message>
    <message>
        <source>Высокий гистерезисный (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High with hysteresis (Uin &gt;= upper limit)</translation>
    </message>
    <message>
        <source>Всегда контролировать этот вход (24 часа в сутки)</source>
        <translation>Always watch this input (24 hours a day)</translation>
    </message>
    <message>
        <source>Время восстановления опроса входа  после возникновения тревожного события, Мин</source>
        <translation>Time until the input is polled again after an alarm event, min</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Задержка формирования тревожного события и управления реле при активизации входа</source>
        <translation>Delay of the alarm event and relay control when the input activates</translation>
    </message>
    <message>
        <source>Действия при возникновении тревожного события: Все реле/выходы управляются</source>
        <translation>Actions on an alarm event: All relays/outputs are controlled</translation>
    </message>
    <message>
        <source>напрямую, сигналом на входе</source>
        <translation>directly, by the input signal</translation>
    </message>
    <message>
        <source>тревожным событием, с учетом блокировки</source>
        <translation>by the alarm event, with blocking</translation>
    </message>
    <message>
        <source>тревожным событием, без учета блокировки</source>
        <translation>by the alarm event, without blocking</translation>
    </message>
    <message>
        <source>Тип входа</source>
        <translation>Input type</translation>
    </message>
    <message>
        <source>Запрещен</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Дискретный</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>Аналоговый</source>
        <translation>Analogue</translation>
    </message>
    <message>
        <source>Термодатчик RTD-02</source>
        <translation>Temperature sensor RTD-02</translation>
    </message>
    <message>
        <source>Термодатчик RTD-03</source>
        <translation>Temperature sensor RTD-03</translation>
    </message>
    <message>
        <source>Границы зоны срабатывания: Нижняя граница</source>
        <translation>Trigger zone limits: Lower limit</translation>
    </message>
    <message>
        <source>Границы зоны срабатывания: Верхняя граница</source>
        <translation>Trigger zone limits: Upper limit</translation>
    </message>
    <message>
        <source>Фильтр ложных тревожных событий: Количество активизаций входа</source>
        <translation>False alarm filter: Number of input activations</translation>
    </message>
    <message>
        <source>Не переходить в режим Охрана при активном состоянии входа</source>
        <translation>Do not switch to Armed mode while the input is active</translation>
    </message>
    <message>
        <source>Действия при возникновении тревожного события: Установить голосовое соединение для связи через внешнее переговорное устройство, по номеру</source>
        <translation>Actions on an alarm event: Make a voice call through an external intercom to the number</translation>
    </message>
    <message>
        <source>Источник питания датчиков поключенных к этому входу</source>
        <translation>Power source of the sensors on this input</translation>
    </message>
    <message>
        <source>По шлейфу, со сбросом питания</source>
        <translation>By the loop, with power reset</translation>
    </message>
    <message>
        <source>Другое</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>В одной охранной сессии формировать тревожные события</source>
        <translation>Alarm events within one armed session</translation>
    </message>
    <message>
        <source>без ограничения</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>не более 1 раза</source>
        <translation>at most once</translation>
    </message>
    <message>
        <source>не более 3 раз</source>
        <translation>at most 3 times</translation>
    </message>
    <message>
        <source>не более 7 раз</source>
        <translation>at most 7 times</translation>
    </message>
    <message>
        <source>Действия при возникновении тревожного события</source>
        <translation>Actions on an alarm event</translation>
    </message>
    <message>
        <source>режим при активизации</source>
        <translation>mode on activation</translation>
    </message>
    <message>
        <source>не менять</source>
        <translation>do not change</translation>
    </message>
    <message>
        <source>ОХРАНА</source>
        <translation>ARMED</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ</source>
        <translation>DISARMED</translation>
    </message>
    <message>
        <source>Противоположный</source>
        <translation>Opposite</translation>
    </message>
    <message>
        <source>режим при деактивизации</source>
        <translation>mode on deactivation</translation>
    </message>
    <message>
        <source>Фильтр ложных тревожных событий: Время подсчета активизаций</source>
        <translation>False alarm filter: Activation counting time</translation>
    </message>
    <message>
        <source>10 Сек.</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>20 Сек.</source>
        <translation>20 s</translation>
    </message>
    <message>
        <source>30 Сек.</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>40 Сек.</source>
        <translation>40 s</translation>
    </message>
    <message>
        <source>50 Сек.</source>
        <translation>50 s</translation>
    </message>
    <message>
        <source>60 Сек.</source>
        <translation>60 s</translation>
    </message>
    <message>
        <source>70 Сек.</source>
        <translation>70 s</translation>
    </message>
    <message>
        <source>80 Сек.</source>
        <translation>80 s</translation>
    </message>
    <message>
        <source>90 Сек.</source>
        <translation>90 s</translation>
    </message>
    <message>
        <source>100 Сек.</source>
        <translation>100 s</translation>
    </message>
    <message>
        <source>110 Сек.</source>
        <translation>110 s</translation>
    </message>
    <message>
        <source>120 Сек.</source>
        <translation>120 s</translation>
    </message>
    <message>
        <source>130 Сек.</source>
        <translation>130 s</translation>
    </message>
    <message>
        <source>140 Сек.</source>
        <translation>140 s</translation>
    </message>
    <message>
        <source>150 Сек.</source>
        <translation>150 s</translation>
    </message>
    <message>
        <source>160 Сек.</source>
        <translation>160 s</translation>
    </message>
    <message>
        <source>Действия при возникновении тревожного события: Отправить GPS информацию</source>
        <translation>Actions on an alarm event: Send GPS information</translation>
    </message>
    <message>
        <source>Границы зоны срабатывания: Минимальное значение</source>
        <translation>Trigger zone limits: Minimum value</translation>
    </message>
    <message>
        <source>Границы зоны срабатывания: Максимальное значение</source>
        <translation>Trigger zone limits: Maximum value</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Реле 1</source>
        <translation>On going active: Relay 1</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Реле 2</source>
        <translation>On going active: Relay 2</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Выход 1</source>
        <translation>On going active: Output 1</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Выход 2</source>
        <translation>On going active: Output 2</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Выход 3</source>
        <translation>On going active: Output 3</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Выход 4</source>
        <translation>On going active: Output 4</translation>
    </message>
    <message>
        <source>При переходе в акт. сост.: Выход 5</source>
        <translation>On going active: Output 5</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Реле 1</source>
        <translation>On going passive: Relay 1</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Реле 2</source>
        <translation>On going passive: Relay 2</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Выход 1</source>
        <translation>On going passive: Output 1</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Выход 2</source>
        <translation>On going passive: Output 2</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Выход 3</source>
        <translation>On going passive: Output 3</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Выход 4</source>
        <translation>On going passive: Output 4</translation>
    </message>
    <message>
        <source>При переходе в пасс. сост.: Выход 5</source>
        <translation>On going passive: Output 5</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Название активного состояния</source>
        <translation>Name of the active state</translation>
    </message>
    <message>
        <source>Название неактивного состояния</source>
        <translation>Name of the inactive state</translation>
    </message>
    <message>
        <source>Тип коммутации для дистанционного управления (DTMF, SMS, DATA)</source>
        <translation>Switching type for remote control (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>Разрешено</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Разрешен</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Инверсия выхода</source>
        <translation>Output inverted</translation>
    </message>
    <message>
        <source>Разрешено управлять дистанционно (DTMF, SMS, DATA)</source>
        <translation>Remote control allowed (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Сценарий № %1</source>
        <translation>Scenario No. %1</translation>
    </message>
    <message>
        <source>повторения</source>
        <translation>repeats</translation>
    </message>
    <message>
        <source>шаг 1</source>
        <translation>step 1</translation>
    </message>
    <message>
        <source>шаг 2</source>
        <translation>step 2</translation>
    </message>
    <message>
        <source>шаг 3</source>
        <translation>step 3</translation>
    </message>
    <message>
        <source>шаг 4</source>
        <translation>step 4</translation>
    </message>
    <message>
        <source>шаг 5</source>
        <translation>step 5</translation>
    </message>
    <message>
        <source>шаг 6</source>
        <translation>step 6</translation>
    </message>
    <message>
        <source>шаг 7</source>
        <translation>step 7</translation>
    </message>
    <message>
        <source>шаг 8</source>
        <translation>step 8</translation>
    </message>
    <message>
        <source>шаг 9</source>
        <translation>step 9</translation>
    </message>
    <message>
        <source>шаг 10</source>
        <translation>step 10</translation>
    </message>
    <message>
        <source>шаг 11</source>
        <translation>step 11</translation>
    </message>
    <message>
        <source>шаг 12</source>
        <translation>step 12</translation>
    </message>
    <message>
        <source>шаг 13</source>
        <translation>step 13</translation>
    </message>
    <message>
        <source>шаг 14</source>
        <translation>step 14</translation>
    </message>
    <message>
        <source>шаг 15</source>
        <translation>step 15</translation>
    </message>
    <message>
        <source>шаг 16</source>
        <translation>step 16</translation>
    </message>
    <message>
        <source>Название профиля</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source>Границы тревожной зоны</source>
        <translation>Alarm zone limits</translation>
    </message>
    <message>
        <source>вход 1, включен</source>
        <translation>input 1, on</translation>
    </message>
    <message>
        <source>Границы тревожной зоны: Н</source>
        <translation>Alarm zone limits: L</translation>
    </message>
    <message>
        <source>вход 1</source>
        <translation>input 1</translation>
    </message>
    <message>
        <source>Границы тревожной зоны: В</source>
        <translation>Alarm zone limits: H</translation>
    </message>
    <message>
        <source>вход 2, включен</source>
        <translation>input 2, on</translation>
    </message>
    <message>
        <source>вход 2</source>
        <translation>input 2</translation>
    </message>
    <message>
        <source>вход 3, включен</source>
        <translation>input 3, on</translation>
    </message>
    <message>
        <source>вход 3</source>
        <translation>input 3</translation>
    </message>
    <message>
        <source>вход 4, включен</source>
        <translation>input 4, on</translation>
    </message>
    <message>
        <source>вход 4</source>
        <translation>input 4</translation>
    </message>
    <message>
        <source>вход 5, включен</source>
        <translation>input 5, on</translation>
    </message>
    <message>
        <source>вход 5</source>
        <translation>input 5</translation>
    </message>
    <message>
        <source>вход 6, включен</source>
        <translation>input 6, on</translation>
    </message>
    <message>
        <source>вход 6</source>
        <translation>input 6</translation>
    </message>
    <message>
        <source>вход 7, включен</source>
        <translation>input 7, on</translation>
    </message>
    <message>
        <source>вход 7</source>
        <translation>input 7</translation>
    </message>
    <message>
        <source>вход 8, включен</source>
        <translation>input 8, on</translation>
    </message>
    <message>
        <source>вход 8</source>
        <translation>input 8</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Реле 1</source>
        <translation>Effect on relays / outputs: Relay 1</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Реле 2</source>
        <translation>Effect on relays / outputs: Relay 2</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Выход 1</source>
        <translation>Effect on relays / outputs: Output 1</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Выход 2</source>
        <translation>Effect on relays / outputs: Output 2</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Выход 3</source>
        <translation>Effect on relays / outputs: Output 3</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Выход 4</source>
        <translation>Effect on relays / outputs: Output 4</translation>
    </message>
    <message>
        <source>Воздействие на реле / выходы: Выход 5</source>
        <translation>Effect on relays / outputs: Output 5</translation>
    </message>
    <message>
        <source>Номер формата конфигурации</source>
        <translation>Configuration format number</translation>
    </message>
    <message>
        <source>Версия формата конфигурации</source>
        <translation>Configuration format version</translation>
    </message>
    <message>
        <source>Точка доступа (APN)</source>
        <translation>Access point (APN)</translation>
    </message>
    <message>
        <source>Пользователь точки доступа</source>
        <translation>Access point user</translation>
    </message>
    <message>
        <source>Пароль точки доступа</source>
        <translation>Access point password</translation>
    </message>
    <message>
        <source>Настройки сервера</source>
        <translation>Server settings</translation>
    </message>
    <message>
        <source>Название периметра</source>
        <translation>Perimeter name</translation>
    </message>
    <message>
        <source>вход 9, включен</source>
        <translation>input 9, on</translation>
    </message>
    <message>
        <source>вход 9</source>
        <translation>input 9</translation>
    </message>
    <message>
        <source>вход 10, включен</source>
        <translation>input 10, on</translation>
    </message>
    <message>
        <source>вход 10</source>
        <translation>input 10</translation>
    </message>
    <message>
        <source>вход 11, включен</source>
        <translation>input 11, on</translation>
    </message>
    <message>
        <source>вход 11</source>
        <translation>input 11</translation>
    </message>
    <message>
        <source>вход 12, включен</source>
        <translation>input 12, on</translation>
    </message>
    <message>
        <source>вход 12</source>
        <translation>input 12</translation>
    </message>
    <message>
        <source>вход 13, включен</source>
        <translation>input 13, on</translation>
    </message>
    <message>
        <source>вход 13</source>
        <translation>input 13</translation>
    </message>
    <message>
        <source>вход 14, включен</source>
        <translation>input 14, on</translation>
    </message>
    <message>
        <source>вход 14</source>
        <translation>input 14</translation>
    </message>
    <message>
        <source>вход 15, включен</source>
        <translation>input 15, on</translation>
    </message>
    <message>
        <source>вход 15</source>
        <translation>input 15</translation>
    </message>
    <message>
        <source>вход 16, включен</source>
        <translation>input 16, on</translation>
    </message>
    <message>
        <source>вход 16</source>
        <translation>input 16</translation>
    </message>
    <message>
        <source>GSM контроллер QRX417-H</source>
        <translation>GSM controller QRX417-H</translation>
    </message>
    <message>
        <source>Общие параметры соединений</source>
        <translation>Common connection settings</translation>
    </message>
    <message>
        <source>Соединение 1</source>
        <translation>Connection 1</translation>
    </message>
    <message>
        <source>Соединение 2</source>
        <translation>Connection 2</translation>
    </message>
    <message>
        <source>Соединение 3</source>
        <translation>Connection 3</translation>
    </message>
    <message>
        <source>Соединение 4</source>
        <translation>Connection 4</translation>
    </message>
    <message>
        <source>Соединение 5</source>
        <translation>Connection 5</translation>
    </message>
    <message>
        <source>Соединение 6</source>
        <translation>Connection 6</translation>
    </message>
    <message>
        <source>Соединение 7</source>
        <translation>Connection 7</translation>
    </message>
    <message>
        <source>Соединение 8</source>
        <translation>Connection 8</translation>
    </message>
    <message>
        <source>Часы, планировщик задач</source>
        <translation>Clock, task scheduler</translation>
    </message>
    <message>
        <source>Питание, температура, индикация, контроль вскрытия</source>
        <translation>Power, temperature, indication, tamper</translation>
    </message>
    <message>
        <source>Вход [Arm In]</source>
        <translation>Input [Arm In]</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Вход 1</source>
        <translation>Input 1</translation>
    </message>
    <message>
        <source>Вход 2</source>
        <translation>Input 2</translation>
    </message>
    <message>
        <source>Вход 3</source>
        <translation>Input 3</translation>
    </message>
    <message>
        <source>Вход 4</source>
        <translation>Input 4</translation>
    </message>
    <message>
        <source>Вход 5</source>
        <translation>Input 5</translation>
    </message>
    <message>
        <source>Вход 6</source>
        <translation>Input 6</translation>
    </message>
    <message>
        <source>Вход 7</source>
        <translation>Input 7</translation>
    </message>
    <message>
        <source>Вход 8</source>
        <translation>Input 8</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Сценарии управления</source>
        <translation>Control scenarios</translation>
    </message>
    <message>
        <source>Профили</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Профиль 1</source>
        <translation>Profile 1</translation>
    </message>
    <message>
        <source>Профиль 2</source>
        <translation>Profile 2</translation>
    </message>
    <message>
        <source>Профиль 3</source>
        <translation>Profile 3</translation>
    </message>
    <message>
        <source>Профиль 4</source>
        <translation>Profile 4</translation>
    </message>
    <message>
        <source>Профиль 5</source>
        <translation>Profile 5</translation>
    </message>
    <message>
        <source>Профиль 6</source>
        <translation>Profile 6</translation>
    </message>
    <message>
        <source>Профиль 7</source>
        <translation>Profile 7</translation>
    </message>
    <message>
        <source>Профиль 8</source>
        <translation>Profile 8</translation>
    </message>
    <message>
        <source>Системные параметры</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>без страницы</source>
        <translation>no page</translation>
    </message>
    <message>
        <source>не отображается</source>
        <translation>not shown</translation>
    </message>
    <message>
        <source>ЦИКЛ</source>
        <translation>CYCLE</translation>
    </message>
    <message>
        <source>ВЫС</source>
        <translation>HIGH</translation>
    </message>
    <message>
        <source>НИЗ</source>
        <translation>LOW</translation>
    </message>
    <message>
        <source>Невозможно открыть файл</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Неизвестный формат файла</source>
        <translation>Unknown file format</translation>
    </message>
    <message>
        <source>Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства.</source>
        <translation>Version mismatch! The file cannot be used to configure this device.</translation>
    </message>
    <message>
        <source>На вкладке "Соединение %1", установите параметр "Тип соединения" в состояние отличное от "Pathorix".</source>
        <translation>On the tab "Connection %1", set "Connection type" to something other than "Pathorix".</translation>
    </message>
    <message>
        <source>Контроллер аппаратной версии %1 не поддерживает функцию передачи данных CSD.</source>
        <translation>A controller of hardware version %1 does not support CSD data transfer.</translation>
    </message>
    <message>
        <source>%1 (нет в списке)</source>
        <translation>%1 (not in the list)</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Вх.%1</source>
        <translation>In%1</translation>
    </message>
    <message>
        <source>Вх.%1 (частично)</source>
        <translation>In%1 (partly)</translation>
    </message>
    <message>
        <source> [биты 8-15: %1/%2]</source>
        <translation> [bits 8-15: %1/%2]</translation>
    </message>
    <message>
        <source>бит %1</source>
        <translation>bit %1</translation>
    </message>
    <message>
        <source>нет ключа</source>
        <translation>no key</translation>
    </message>
    <message>
        <source> [биты 4-7: %1]</source>
        <translation> [bits 4-7: %1]</translation>
    </message>
    <message>
        <source>профиль %1</source>
        <translation>profile %1</translation>
    </message>
    <message>
        <source>1 (однократно)</source>
        <translation>1 (once)</translation>
    </message>
    <message>
        <source> 0 (бесконечно)</source>
        <translation> 0 (endless)</translation>
    </message>
    <message>
        <source> 0 (конец)</source>
        <translation> 0 (end)</translation>
    </message>
    <message>
        <source> %1 (%2 с)</source>
        <translation> %1 (%2 s)</translation>
    </message>
    <message>
        <source>Байты без имени</source>
        <translation>Unnamed bytes</translation>
    </message>
    <message>
        <source>Точные байты</source>
        <translation>Exact bytes</translation>
    </message>
    <message>
        <source>%1 Сек.</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Связь с контроллером потеряна, сброс не выполнен</source>
        <translation>Connection to the controller lost, reset not done</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа</source>
        <translation>Access denied without the password; the program cannot get the key code</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл</source>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>COM порт...</source>
        <translation>COM port...</translation>
    </message>
    <message>
        <source> → </source>
        <translation> -&gt; </translation>
    </message>
    <message>
        <source>Устройство %1 не поддерживается</source>
        <translation>Device %1 is not supported</translation>
    </message>
    <message>
        <source>Версия %1 не поддерживается</source>
        <translation>Version %1 is not supported</translation>
    </message>
    <message>
        <source>Операция прервана</source>
        <translation>Operation interrupted</translation>
    </message>
    <message>
        <source>Ошибка идентификатора области FLASH памяти</source>
        <translation>FLASH memory area identifier error</translation>
    </message>
    <message>
        <source>Чтение прервано, считанные данные не сохранены</source>
        <translation>Reading interrupted, the data read were not kept</translation>
    </message>
    <message>
        <source>Программирование прервано: контроллер запрограммирован не полностью, запрограммируйте его снова</source>
        <translation>Programming interrupted: the controller is only partly programmed, program it again</translation>
    </message>
    <message>
        <source>Восстановление заводской конфигурации прервано: контроллер записан не полностью, повторите восстановление</source>
        <translation>Factory reset interrupted: the controller is only partly written, restore again</translation>
    </message>
    <message>
        <source>Команда прервана, в контроллер ничего не записано</source>
        <translation>Command interrupted, nothing was written to the controller</translation>
    </message>
    <message>
        <source>Резервная копия конфигурации контроллера сохранена: %1</source>
        <translation>Backup of the controller's configuration saved: %1</translation>
    </message>
    <message>
        <source>Контроллер не содержит достоверную конфигурацию, резервная копия не сохранена.</source>
        <translation>The controller holds no valid configuration, no backup saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить резервную копию в %1.%2 Программирование отменено.</source>
        <translation>Could not save the backup in %1.%2 Programming cancelled.</translation>
    </message>
    <message>
        <source>Административный пароль не задан, команда не выполнена</source>
        <translation>Administrative password not set, command not carried out</translation>
    </message>
    <message>
        <source>Административный пароль</source>
        <translation>Administrative password</translation>
    </message>
    <message>
        <source>Проверка конфигурации</source>
        <translation>Configuration check</translation>
    </message>
    <message>
        <source>Не верно установлено число</source>
        <translation>Wrong day</translation>
    </message>
    <message>
        <source>Не верно установлен месяц</source>
        <translation>Wrong month</translation>
    </message>
    <message>
        <source>Не верно установлен год</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Не верно установлены часы</source>
        <translation>Wrong hours</translation>
    </message>
    <message>
        <source>Не верно установлены минуты</source>
        <translation>Wrong minutes</translation>
    </message>
    <message>
        <source>Установка времени и даты</source>
        <translation>Setting the time and date</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Текущее значение температуры не доступно</source>
        <translation>Current temperature not available</translation>
    </message>
    <message>
        <source>Текущее значение</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>Баланс лицевого счета: </source>
        <translation>Account balance: </translation>
    </message>
    <message>
        <source>задан</source>
        <translation>set</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>отличается</source>
        <translation>differs</translation>
    </message>
    <message>
        <source>Байты без имени: </source>
        <translation>Unnamed bytes: </translation>
    </message>
    <message>
        <source>; не нулевые: </source>
        <translation>; not zero: </translation>
    </message>
    <message>
        <source>Байты без имени, отличные от заводских: </source>
        <translation>Unnamed bytes that differ from the factory file: </translation>
    </message>
    <message>
        <source>Точные байты: </source>
        <translation>Exact bytes: </translation>
    </message>
    <message>
        <source>задан → задан (отличается)</source>
        <translation>set -&gt; set (differs)</translation>
    </message>
    <message>
        <source>Точные байты:</source>
        <translation>Exact bytes:</translation>
    </message>
    <message>
        <source>Охрана</source>
        <translation>Armed</translation>
    </message>
    <message>
        <source>Наблюдение</source>
        <translation>Disarmed</translation>
    </message>
    <message>
        <source>Защита</source>
        <translation>Protect</translation>
    </message>
    <message>
        <source>Смена режима</source>
        <translation>Mode change</translation>
    </message>
    <message>
        <source>Вых.%1</source>
        <translation>Out%1</translation>
    </message>
    <message>
        <source>Ошибка передачи данных, код 2</source>
        <translation>Data transfer error, code 2</translation>
    </message>
    <message>
        <source>Ошибка передачи данных, код 3</source>
        <translation>Data transfer error, code 3</translation>
    </message>
    <message>
        <source>Внутренняя ошибка взаимодействия с FLASH памятью</source>
        <translation>Internal FLASH memory access error</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд не могут быть выполнены</source>
        <translation>Access denied without the password: reading, writing and some control commands cannot be carried out</translation>
    </message>
    <message>
        <source>Файл не найден.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>Папка не найдена.</source>
        <translation>Folder not found.</translation>
    </message>
    <message>
        <source>Нет прав доступа к файлу.</source>
        <translation>No permission to access the file.</translation>
    </message>
    <message>
        <source>Это папка, а не файл.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Это не обычный файл.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Файл слишком велик.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Имя занято ссылкой или другим файлом.</source>
        <translation>The name is taken by a link or another file.</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода.</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Модификация:</source>
        <translation>Modification:</translation>
    </message>
    <message>
        <source>Аппаратная вер.:</source>
        <translation>Hardware ver.:</translation>
    </message>
    <message>
        <source>Микропрограмма:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>Версия загрузчика:</source>
        <translation>Bootloader ver.:</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Код страны:</source>
        <translation>Country code:</translation>
    </message>
    <message>
        <source>Привязка к идентификатору:</source>
        <translation>Bound to identifier:</translation>
    </message>
    <message>
        <source>Уникальный идентификатор:</source>
        <translation>Unique identifier:</translation>
    </message>
    <message>
        <source>ЗАЩИТА</source>
        <translation>PROTECT</translation>
    </message>
    <message>
        <source> … </source>
        <translation> ... </translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Заводское</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>Дата отчета:</source>
        <translation>Report date:</translation>
    </message>
    <message>
        <source>Файл конфигурации:</source>
        <translation>Configuration file:</translation>
    </message>
    <message>
        <source>Подключенный контроллер</source>
        <translation>Connected controller</translation>
    </message>
    <message>
        <source>Контроллер:</source>
        <translation>Controller:</translation>
    </message>
    <message>
        <source>не подключен</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>Байты без имени (не изменяются страницами): %1.</source>
        <translation>Unnamed bytes (no page changes them): %1.</translation>
    </message>
    <message>
        <source>Из них отличаются от заводских: %1.</source>
        <translation>Of these, differing from the factory file: %1.</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Отчет о конфигурации контроллера %1</source>
        <translation>Configuration report of controller %1</translation>
    </message>
    <message>
        <source>Только параметры, отличающиеся от заводских.</source>
        <translation>Only the settings that differ from the factory file.</translation>
    </message>
    <message>
        <source>Все параметры, отличающиеся от заводских выделены.</source>
        <translation>Settings that differ from the factory file are highlighted.</translation>
    </message>
    <message>
        <source>Все параметры совпадают с заводскими.</source>
        <translation>All settings match the factory file.</translation>
    </message>
    <message>
        <source>Отчет о конфигурации</source>
        <translation>Configuration report</translation>
    </message>
    <message>
        <source>Конфигуратор GSM контроллера QRX417</source>
        <translation>QRX417 GSM controller configurator</translation>
    </message>
</context>
</TS>
