#pragma once

#include <QStringList>

// Item lists of the configuration's drop-down lists, in index order: a field stores the selected item's
// index, so the positions here are part of the image format.
namespace qrx::items {

QStringList reactionCodes(); // "нет реакции", "включить", "выключить", "сценарий 1" … "сценарий 14"
QStringList outputIndexes(); // "Реле 1", "Реле 2", "Выход 1" … "Выход 5"

// Connection settings
QStringList call2CallPause(); // "0", "10" … "70"
QStringList dialPriority();
QStringList outdatedMsgTime(); // "---", "2 Min." … "30 Min."
QStringList dataProtocol();
QStringList transportPriority();
QStringList groupNumbers();      // "1" … "8"
QStringList transportWaitTime(); // "1 Min." … "16 Min."
QStringList incomingCallAction();
QStringList onLineTime(); // 62 items
QStringList connectionType();
QStringList language(); // the two designed items; the window appends "Tavrix"
QStringList userId();

// Clock and scheduler
QStringList timeZones();        // 26 items for −12 … +13 hours
QStringList schedulerActions(); // 18 items of the scheduler's action column

// Inputs
QStringList portPwrSensAllOn();
QStringList loopPwrResetTime();
QStringList noScaningTimeAftArm();
QStringList noScaningTimeAftReset();
QStringList averageTime();
QStringList sensActLevel();
QStringList delayTime(); // "0 Sec." … "315 Sec."
QStringList releToAlarm();
QStringList sensType();
QStringList activeTriggerNum();
QStringList listenNum();
QStringList sensorPwrSource();
QStringList alarmTry();
QStringList armDisMode();
QStringList alarmDelayTime();
QStringList sensNameSuggestions();
QStringList sensStateSuggestions();

// Outputs and profiles
QStringList commType();
QStringList releNameSuggestions();
QStringList releStateSuggestions();
QStringList profileNameSuggestions();

// Power page
QStringList powerSignAverTime();   // "2 Sec." … "256 Sec."
QStringList recoveryTime();        // "2 Min." … "256 Min."
QStringList borderLevels();        // "89° C" … "-39° C"
QStringList indicationFunctions(); // the three indicator modes of the power page, built-in texts

// Clock page
QStringList weekDays(); // "Пн" … "Вс", the scheduler's day columns

// Arm input
QStringList armInMode();
QStringList profileActions(); // "Не применять профиль", "Применить профиль 1" … "8"

// System parameters
QStringList calDir();
QStringList batteryType();

} // namespace qrx::items
