#pragma once

#include "layout/Field.h"

#include <vector>

// Where every setting lives in the configuration image: one table per page group, with encodings and
// factory defaults. Offsets of a group are relative to its record start; record r begins at recordBase(r).
namespace qrx::layout {

const FieldGroup& header();       // image format number and version text
const FieldGroup& general();      // general connection parameters and balance monitoring (node 1)
const FieldGroup& connections();  // eight ConnectionRecords (nodes 2..9)
const FieldGroup& clock();        // time zone, daylight saving, information message (node 10)
const FieldGroup& scheduler();    // eight SchedulerEntries (node 10 grid)
const FieldGroup& power();        // power, battery, indication, temperature, tamper (node 11)
const FieldGroup& inputsCommon(); // common input parameters (node 13)
const FieldGroup& inputs();       // sixteen InputRecords (nodes 14..21 edit 1..8)
const FieldGroup& outputs();      // seven OutputRecords (nodes 23..29)
const FieldGroup& scenarios();    // fourteen ScenarioRecords (node 30)
const FieldGroup& perimeters();   // four PerimeterRecords (node 12 edits the first)
const FieldGroup& keys();         // thirty-two KeyRecords (node 12 grid)
const FieldGroup& profiles();     // eight ProfileRecords (nodes 32..39)
const FieldGroup& packetData();   // packet-data and server block that no page edits
const FieldGroup& sysPar();       // system parameters (node 40); offsets are store offsets, outside the image

// Every group that lies inside the image, in image order.
const std::vector<const FieldGroup*>& imageGroups();

// Scenario steps: the controller's encoding of a pulse train, shared by the page and the defaults.
struct ScenarioSteps {
    bool cyclic = false;
    int cycles = 1;
    bool startHigh = true;
    std::vector<int> durations; // in 100 ms units; the first 0 (or the end) closes the train
};
// Writes cycles and steps the way the scenario page stores a row; steps after the terminator keep their
// values.
void encodeScenario(std::uint8_t* record, const ScenarioSteps& s);

// A scheduler task's action list: "no action" and the two mode changes (TaskAction 0..2), then the relays
// and outputs (TaskAction 3, the output in TaskParam's low nibble), then the profiles (TaskAction 4, the
// profile in TaskParam).
struct SchedulerActions {
    static constexpr int FirstOutputItem = 3;
    static constexpr int OutputItems = 7;
    static constexpr int FirstProfileItem = FirstOutputItem + OutputItems;
    static constexpr int ProfileItems = 8;
    enum Code { Output = 3, Profile = 4 };
};
// The item of that list a task shows; -1 where no item stands for its action and parameter.
int schedulerActionItem(const std::uint8_t* task);

constexpr int ConnectionCount = 8;
constexpr int InputRecordCount = 16;
constexpr int EditedInputs = 8;
constexpr int OutputCount = 7;
constexpr int ScenarioCount = 14;
constexpr int SchedulerCount = 8;
constexpr int ProfileCount = 8;
constexpr int KeyCount = 32;

} // namespace qrx::layout
