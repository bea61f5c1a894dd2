/*
 * Simulates the controller's side of the link: each protocol request gets either a reply frame or
 * no reply at all. answer and refuse both call advance first, so the password reset timer and
 * battery charging move only when requests arrive. Both stay silent while a restart mutes the
 * controller. Memory areas start from a reset configuration store. Area 1 holds the stored
 * password, which applyImagePassword copies into password_ at construction, setPassword,
 * Reconfigure and restart. Readings drift through Wander, so each state or aux record moves them
 * on.
 */
#include "sim/Controller.h"

#include "link/Protocol.h"
#include "sim/FrameScanner.h"
#include "store/ConfigurationStore.h"

#include <algorithm>

namespace qrx::sim {

namespace {

// Byte size of each memory area, indexed by id minus one; area 1 is the 5292-byte area whose bytes
// hold the stored password.
constexpr int AreaSizes[AreaCount] = {5292, 4096, 4096, 10, 24, 18032, 4096};

// Status of a request the controller cannot carry out: a block outside its area, an unknown control.
constexpr std::uint8_t StatusRefused = 3;

// Top of an input reading; state and aux records clamp readings to 0..MaxRaw.
constexpr int MaxRaw = 4095;
constexpr int ActiveAbove = 2048;          // an input reading above mid-scale counts as a tripped loop
constexpr qint64 ActivationMs = 3000;      // a simulated input activation lasts this long
constexpr qint64 BlinkPhaseMs = 1000;      // a scenario holds its output on, then off, for this long each
constexpr int MainsPresentDecivolts = 50;  // below 5 V the main supply counts as absent
constexpr qint64 ChargeStepMs = 30 * 1000; // a charging battery gains one percent this often
constexpr qint64 ModemInitMs = 2000;       // after start-up: modem initialisation, then registration
constexpr qint64 RegisteredAfterMs = 6000;
// Codes reported as the GSM state. gsmState itself yields only GsmInit, GsmNoMains, GsmRegistering
// and GsmHome; GsmRoaming comes only from gsmFixed_, and it and GsmHome count as registered in
// state.
enum GsmState { GsmInit = 0, GsmNoMains = 2, GsmHome = 8, GsmRegistering = 9, GsmRoaming = 10 };

// Starting level of each input's drifting reading; all sit below ActiveAbove, so no loop starts
// tripped.
constexpr std::array<int, InputCount> InputLevels = {1200, 1150, 1000, 800,  1500, 600,  1100, 900,
                                                     1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

QByteArray statusPayload(std::uint8_t status) {
    return QByteArray(1, char(status));
}

// The cast keeps bytes 0x80..0xFF positive instead of going negative through char.
std::uint8_t byteAt(const QByteArray& b, int i) {
    return static_cast<std::uint8_t>(b[i]);
}

// A password as the controller compares it: the characters before the first zero, at most eight.
QByteArray passwordText(const QByteArray& bytes) {
    // Example: bytes "abc", a zero, then "de" give "abc"; without a zero, the first
    // ImagePasswordSize minus one bytes are the whole password.
    QByteArray text = bytes.left(ImagePasswordSize - 1);
    const int end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

} // namespace

int areaSize(int id) {
    // Ids outside 1..AreaCount get size 0.
    return id >= 1 && id <= AreaCount ? AreaSizes[id - 1] : 0;
}

int Controller::Wander::next(QRandomGenerator& random, int lo, int hi) {
    if (level <= lo) { // a reading held at the bottom (no supply, a shorted input) does not flicker
        offset = 0;
        return lo;
    }
    // A random walk: with spread 20 the step is 5, so offset moves by -5..5 per reading (bounded
    // excludes its upper bound) and stays within ±20; level 1200 reads 1180..1220.
    const int step = std::max(1, spread / 4);
    offset = std::clamp(offset + random.bounded(-step, step + 1), -spread, spread);
    return std::clamp(level + offset, lo, hi);
}

Controller::Controller(const Settings& settings, qint64 now)
    : settings_(settings), bootedAt_(now), chargedAt_(now) {
    // Areas that have a place in the tool's store are filled from a store just reset, the others
    // with 0xFF below.
    ConfigurationStore store;
    store.ResetStore();
    const auto region = [&](int offset, int size) {
        return QByteArray(reinterpret_cast<const char*>(store.data()) + offset, size);
    };
    for (int id = 1; id <= AreaCount; ++id) {
        const proto::Area* a = proto::area(id);
        // Areas the tool keeps no copy of hold erased flash.
        areas_[id - 1] =
            a->storeOffset >= 0 ? region(a->storeOffset, areaSize(id)) : QByteArray(areaSize(id), char(0xFF));
    }
    // Each input drifts within 20 of its level.
    for (int i = 0; i < InputCount; ++i)
        inputs_[i] = Wander{InputLevels[i], 20};
    // Runs last, because it reads the password out of area 1, filled just above.
    applyImagePassword();
}

void Controller::setPassword(const QByteArray& password) {
    QByteArray& image = area(1);
    const QByteArray text = password.left(ImagePasswordSize - 1);
    // The whole field is zeroed before the copy, so a shorter new password leaves no tail of the
    // old one.
    std::fill_n(image.data() + ImagePasswordOffset, ImagePasswordSize, '\0');
    std::copy(text.begin(), text.end(), image.data() + ImagePasswordOffset);
    applyImagePassword();
}

// The password stored in the image takes effect at start, restart and reconfigure.
void Controller::applyImagePassword() {
    // Until this runs, password bytes written into area 1 over the link do not change which
    // password login checks.
    password_ = passwordText(area(1).mid(ImagePasswordOffset, ImagePasswordSize));
}

bool Controller::isProtected() const {
    return !password_.isEmpty();
}

void Controller::setInputLevel(int input, int raw) {
    // Input numbers are 1-based; the console checks 1..InputCount before calling.
    inputs_[input - 1].level = raw;
}

void Controller::advance(qint64 now) {
    // Checked only when a request arrives, so the reset completes at the first request at or after
    // the deadline.
    if (resetDeadline_ && now >= *resetDeadline_) {
        // The controller's own reset clears only the password; the configuration stays as it was.
        std::fill_n(area(1).data() + ImagePasswordOffset, ImagePasswordSize, '\0');
        password_.clear();
        resetDeadline_.reset();
    }
    // chargedAt_ moves to now on each step, so a long gap between requests still adds at most one
    // percent; battery values outside 0..99, such as the 254 test code, never charge.
    if (now - chargedAt_ >= ChargeStepMs) {
        chargedAt_ = now;
        if (supply_.level >= MainsPresentDecivolts && battery_ >= 0 && battery_ < 100) ++battery_;
    }
}

void Controller::cutLine() {
    // A dropped line ends the session and cancels a pending password reset.
    loggedIn_ = false;
    resetDeadline_.reset();
}

std::optional<QByteArray> Controller::answer(const Request& request, qint64 now) {
    advance(now);
    // No reply at all while muted after a restart, or for a request plausibleRequest rejects.
    if (now < mutedUntil_ || !plausibleRequest(request.command, int(request.payload.size())))
        return std::nullopt;
    const std::uint8_t c = request.command;
    switch (c) {
    case proto::ReadIdentity:
        return proto::frame(c, settings_.identity.encode());
    case proto::ReadState:
        return proto::frame(c, state(now).encode());
    case proto::ReadKey:
        // A protected controller answers the key read with a bare status frame.
        if (refusesWithoutPassword()) return proto::frame(c, statusPayload(proto::StatusPasswordRequired));
        return proto::frame(c, keyRecord().encode());
    case proto::ReadAux:
        return proto::frame(c, auxRecord());
    case proto::SetClock:
    case proto::Reconfigure:
    case proto::Restart:
    case proto::Login:
    case proto::Control:
        return answerShortWrite(request, now);
    default:
        break;
    }
    // Any other command is a block read or write of the area it belongs to; a command of no area
    // gets no reply.
    const proto::Area* a = proto::areaOfCommand(c);
    if (!a) return std::nullopt;
    if (c == a->write) return answerBlockWrite(request);
    return answerBlockRead(request);
}

// Gates requests as answer does, but replies with the given status instead of carrying them out:
// short writes and block writes get a status frame, anything else no reply.
std::optional<QByteArray> Controller::refuse(const Request& request, std::uint8_t status, qint64 now) {
    advance(now);
    if (now < mutedUntil_ || !plausibleRequest(request.command, int(request.payload.size())))
        return std::nullopt;
    const std::uint8_t c = request.command;
    switch (c) {
    case proto::SetClock:
    case proto::Reconfigure:
    case proto::Restart:
    case proto::Login:
    case proto::Control:
        return proto::frame(c, statusPayload(status));
    default:
        break;
    }
    const proto::Area* a = proto::areaOfCommand(c);
    if (a && c == a->write) return blockWriteAck(request, status);
    return std::nullopt;
}

std::optional<QByteArray> Controller::answerShortWrite(const Request& request, qint64 now) {
    const std::uint8_t c = request.command;
    std::uint8_t status = proto::StatusOk;
    // Login and SetClock are handled before the password check, so both work on a protected
    // controller; Restart falls through every branch with StatusOk.
    if (c == proto::Login) {
        status = login(request.payload, now);
    } else if (c == proto::SetClock) { // the clock is never protected
        setClock(request.payload);
    } else if (refusesWithoutPassword()) {
        status = proto::StatusPasswordRequired;
    } else if (c == proto::Control) {
        status = control(request.payload, now);
    } else if (c == proto::Reconfigure) {
        applyImagePassword();
    }
    // The reply is built before restart runs, so the Restart request is still answered though the
    // controller is muted afterwards.
    const QByteArray reply = proto::frame(c, statusPayload(status));
    if (c == proto::Restart && status == proto::StatusOk) restart(now);
    return reply;
}

std::uint8_t Controller::login(const QByteArray& payload, qint64 now) {
    const QByteArray presented = passwordText(payload);
    // An unprotected controller accepts any password, including an empty one.
    if (!isProtected() || presented == password_) {
        loggedIn_ = true;
        return proto::StatusOk;
    }
    loggedIn_ = false;
    // Presenting an empty password to a protected controller starts its own reset of the password; a second
    // empty login does not start the wait again.
    if (presented.isEmpty() && !resetDeadline_) resetDeadline_ = now + settings_.resetWaitMs;
    return proto::StatusPasswordRequired;
}

std::uint8_t Controller::control(const QByteArray& payload, qint64 now) {
    enum Action { Arm = 0, Disarm = 1, SwitchOutput = 2, Restrict = 3, SimulateInput = 4 };
    enum ArmCode { Observing = 0, Armed = 2, Restricted = 3 };
    enum OutputParameter { On = 1, Off = 2, FirstScenario = 3, LastScenario = 16 };
    // Payload byte 0 is the action, byte 1 the 0-based output or input, byte 2 the output
    // parameter.
    const int action = byteAt(payload, 0);
    const int target = byteAt(payload, 1);
    const int parameter = byteAt(payload, 2);
    switch (action) {
    case Arm:
        armState_ = Armed;
        return proto::StatusOk;
    case Disarm:
        armState_ = Observing;
        return proto::StatusOk;
    case Restrict:
        armState_ = Restricted;
        return proto::StatusOk;
    case SwitchOutput:
        if (target >= OutputCount) return StatusRefused;
        if (parameter == On || parameter == Off) {
            outputs_[target] = parameter == On;
            blinks_[target] = Blink{};
            return proto::StatusOk;
        }
        if (parameter >= FirstScenario && parameter <= LastScenario) {
            // Scenario k blinks the output k times, then leaves it off.
            const int times = parameter - FirstScenario + 1;
            // outputs_ is false so the output reads off once the blink ends.
            outputs_[target] = false;
            blinks_[target] = Blink{now, now + 2 * times * BlinkPhaseMs};
            return proto::StatusOk;
        }
        return StatusRefused;
    case SimulateInput:
        if (target >= InputCount) return StatusRefused;
        // inputStates reports the input active for ActivationMs whatever its reading.
        activeUntil_[target] = now + ActivationMs;
        return proto::StatusOk;
    default:
        return StatusRefused;
    }
}

// Fields out of range roll over instead of being refused: second 99 is the next minute's 39th second, day 0
// the last day of the month before.
void Controller::setClock(const QByteArray& payload) {
    const auto field = [&](int i) { return int(byteAt(payload, i)); };
    // Example: fields 24, 2, 0 give 2024-01-31; month 0 steps back to the previous December.
    const QDate date = QDate(2000 + field(0), 1, 1).addMonths(field(1) - 1).addDays(field(2) - 1);
    const QDateTime target = QDateTime(date, QTime(0, 0)).addSecs(field(3) * 3600 + field(4) * 60 + field(5));
    // Only the offset from the system clock is kept, so the set clock keeps running along with it.
    clockOffsetMs_ = QDateTime::currentDateTime().msecsTo(target);
}

QDateTime Controller::clock() const {
    return QDateTime::currentDateTime().addMSecs(clockOffsetMs_);
}

void Controller::restart(qint64 now) {
    // bootedAt_ is the end of the mute, so the GSM start-up course begins when the controller
    // answers again; the memory areas are kept.
    mutedUntil_ = now + settings_.restartMs;
    bootedAt_ = mutedUntil_;
    loggedIn_ = false;
    resetDeadline_.reset();
    applyImagePassword();
    outputs_ = {};
    blinks_ = {};
    activeUntil_ = {};
}

QByteArray Controller::blockWriteAck(const Request& request, std::uint8_t status) const {
    // Ack payload: the request's address and count, then the status and a zero byte.
    QByteArray payload = request.payload.left(proto::BlockHeaderSize); // address and count echoed
    payload += char(status);
    payload += '\0';
    return proto::frame(request.command, payload);
}

QByteArray Controller::answerBlockWrite(const Request& request) {
    if (refusesWithoutPassword()) return blockWriteAck(request, proto::StatusPasswordRequired);
    const proto::Area* a = proto::areaOfCommand(request.command);
    // Read into qint64 so address plus count cannot overflow; area 4 has 10 bytes, so address 8
    // with count 4 reaches 12 and is refused.
    const qint64 address = proto::getU32(request.payload, 0);
    const int count = proto::getU16(request.payload, 4);
    const QByteArray data = request.payload.mid(proto::BlockHeaderSize);
    if (count != data.size() || address + count > areaSize(a->id))
        return blockWriteAck(request, StatusRefused);
    std::copy(data.begin(), data.end(), area(a->id).begin() + address);
    return blockWriteAck(request, proto::StatusOk);
}

std::optional<QByteArray> Controller::answerBlockRead(const Request& request) const {
    const proto::Area* a = proto::areaOfCommand(request.command);
    const qint64 address = proto::getU32(request.payload, 0);
    const int count = proto::getU16(request.payload, 4);
    // An oversized or out-of-area read gets no reply rather than a refusal status.
    if (count > proto::MaxChunk || address + count > areaSize(a->id)) return std::nullopt;
    QByteArray payload = request.payload.left(proto::BlockHeaderSize);
    payload += area(a->id).mid(int(address), count);
    return proto::frame(request.command, payload);
}

int Controller::gsmState(qint64 now) const {
    // A fixed state wins, then missing mains, then uptime: under 2000 ms init, under 6000 ms
    // registering, else home. During a restart's mute bootedAt_ lies ahead, so up is negative and
    // reads as init.
    if (gsmFixed_) return *gsmFixed_;
    if (supply_.level < MainsPresentDecivolts) return GsmNoMains;
    const qint64 up = now - bootedAt_;
    if (up < ModemInitMs) return GsmInit;
    if (up < RegisteredAfterMs) return GsmRegistering;
    return GsmHome;
}

std::uint8_t Controller::inputStates(const std::array<int, InputCount>& readings, qint64 now) const {
    std::uint8_t bits = 0;
    // Only the first eight inputs have a bit here; bit i is set above mid-scale or while a
    // simulated activation lasts.
    for (int i = 0; i < 8; ++i)
        if (readings[i] > ActiveAbove || now < activeUntil_[i]) bits |= std::uint8_t(1u << i);
    return bits;
}

std::uint8_t Controller::outputStates(qint64 now) const {
    std::uint8_t bits = 0;
    for (int i = 0; i < OutputCount; ++i) {
        const Blink& b = blinks_[i];
        // During a blink the phase number decides: 2500 ms in is phase 2, even, so on; 1500 ms in
        // is phase 1, so off.
        const bool on = now < b.end ? ((now - b.start) / BlinkPhaseMs) % 2 == 0 : outputs_[i];
        if (on) bits |= std::uint8_t(1u << i);
    }
    return bits;
}

StateRecord Controller::state(qint64 now) {
    StateRecord r;
    const QDateTime c = clock();
    r.year = std::uint8_t(c.date().year() % 100);
    r.month = std::uint8_t(c.date().month());
    r.day = std::uint8_t(c.date().day());
    r.hour = std::uint8_t(c.time().hour());
    r.minute = std::uint8_t(c.time().minute());
    r.second = std::uint8_t(c.time().second());

    std::array<int, InputCount> readings{};
    // Every state request draws a new reading for all inputs, so the drift moves per request; only
    // inputs 1..8 go in this record.
    for (int i = 0; i < InputCount; ++i)
        readings[i] = inputs_[i].next(random_, 0, MaxRaw);
    for (int i = 0; i < 8; ++i)
        r.inputs[i] = std::uint16_t(readings[i]);

    r.supply = std::uint8_t(supply_.next(random_, 0, 255));
    r.battery = std::uint8_t(battery_);
    const int gsm = gsmState(now);
    const bool registered = gsm == GsmHome || gsm == GsmRoaming;
    // An unregistered modem reports quality 0 without moving the signal drift.
    const int quality = registered ? signal_.next(random_, 0, 31) : 0;
    enum SupplyFlags { MainsFlag = 1 << 5, BatteryFlag = 1 << 6 };
    int flags = 0;
    if (supply_.level >= MainsPresentDecivolts) flags |= MainsFlag;
    if (battery_ >= 0 && battery_ <= 100) flags |= BatteryFlag;
    // Quality fills bits 0..4 (0..31); bit 5 marks mains present, bit 6 a battery byte within
    // 0..100.
    r.signal = std::uint8_t(quality | flags);
    r.armState = std::uint8_t(armState_);
    enum Valid { TemperatureValid = 1, BalanceValid = 2 };
    r.valid = TemperatureValid | (registered ? BalanceValid : 0); // the balance arrives over the network
    r.inputStates = inputStates(readings, now);
    r.outputStates = outputStates(now);
    r.gsmState = std::uint8_t(gsm);
    r.temperature = std::int8_t(temperature_.next(random_, -40, 90));
    r.balance = balance_;
    return r;
}

QByteArray Controller::auxRecord() {
    QByteArray b(AuxRecordSize, '\0');
    // Inputs 9 and up as 16-bit values from offset 0, two bytes apart; the rest of the record
    // stays zero.
    for (int i = 8; i < InputCount; ++i)
        proto::putU16(b, 2 * (i - 8), std::uint16_t(inputs_[i].next(random_, 0, MaxRaw)));
    return b;
}

KeyReadRecord Controller::keyRecord() const {
    KeyReadRecord r;
    // Without a key on the reader the record keeps its defaults.
    if (key_) {
        r.code = *key_;
        r.flags = 0x03; // both presence bits
    }
    return r;
}

} // namespace qrx::sim
