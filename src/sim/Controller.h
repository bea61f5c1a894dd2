#pragma once

#include "link/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

#include <array>
#include <cstdint>
#include <optional>

// The simulated controller: its memory areas, identity, password and live state, and its answer to every
// request frame. It knows nothing of the line; time comes in as milliseconds of a steady clock.
namespace qrx::sim {

constexpr int AreaCount = 7;
// Bytes the controller holds in area `id` (1..7); 0 for any other id.
int areaSize(int id);

constexpr int InputCount = 16; // inputs 1..8 are in the state record, 9..16 in the aux record
constexpr int OutputCount = 7; // relay 1, relay 2, outputs 1..5
constexpr int AuxRecordSize = 16;
constexpr int ImagePasswordOffset = 20;
constexpr int ImagePasswordSize = 9;

// A request as the scanner found it: command and payload of a frame with a valid check byte.
struct Request {
    std::uint8_t command = 0;
    QByteArray payload;
};

using KeyCode = std::array<std::uint8_t, 8>;

class Controller {
public:
    struct Settings {
        IdentityRecord identity;
        qint64 restartMs = 2000;
        qint64 resetWaitMs = 1800 * 1000;
    };

    Controller(const Settings& settings, qint64 now);

    // The reply to one request, or nothing when the controller keeps silent (it is restarting, a block read
    // reaches outside its area, or the payload does not fit the command).
    std::optional<QByteArray> answer(const Request& request, qint64 now);
    // The reply of a controller that refuses a write with `status` and does not carry it out; nothing for
    // requests that have no status byte.
    std::optional<QByteArray> refuse(const Request& request, std::uint8_t status, qint64 now);
    // Runs what time alone does: the password reset countdown, the battery's charging.
    void advance(qint64 now);
    // The cable was pulled: a presented password and a running password reset are lost.
    void cutLine();

    QByteArray& area(int id) { return areas_[id - 1]; }
    const QByteArray& area(int id) const { return areas_[id - 1]; }

    // Makes `password` (at most 8 bytes; empty: none) the configuration password, in the image and at once.
    void setPassword(const QByteArray& password);
    bool isProtected() const;
    bool loggedIn() const { return loggedIn_; }
    bool resetRunning() const { return resetDeadline_.has_value(); }

    // What a person or the wiring does to the controller.
    void setKey(const std::optional<KeyCode>& key) { key_ = key; }
    void setInputLevel(int input, int raw); // input 1..16, raw 0..4095
    void setSupply(int decivolts) { supply_.level = decivolts; }
    void setBattery(int value) { battery_ = value; }
    void setSignal(int quality) { signal_.level = quality; }
    void setArmState(int code) { armState_ = code; }
    void setGsmState(std::optional<int> state) { gsmFixed_ = state; } // nothing: the start-up course
    void setTemperature(int celsius) { temperature_.level = celsius; }
    void setBalance(float balance) { balance_ = balance; }

    StateRecord state(qint64 now);
    KeyReadRecord keyRecord() const;
    QDateTime clock() const;

private:
    // A reading that wanders within `spread` of a chosen level.
    struct Wander {
        int level = 0;
        int spread = 0;
        int offset = 0;
        int next(QRandomGenerator& random, int lo, int hi);
    };
    struct Blink {
        qint64 start = 0;
        qint64 end = 0; // no blink once now >= end
    };

    std::optional<QByteArray> answerShortWrite(const Request& request, qint64 now);
    QByteArray answerBlockWrite(const Request& request);
    QByteArray blockWriteAck(const Request& request, std::uint8_t status) const;
    std::optional<QByteArray> answerBlockRead(const Request& request) const;
    std::uint8_t login(const QByteArray& payload, qint64 now);
    std::uint8_t control(const QByteArray& payload, qint64 now);
    void setClock(const QByteArray& payload);
    void restart(qint64 now);
    void applyImagePassword();
    bool refusesWithoutPassword() const { return isProtected() && !loggedIn_; }
    int gsmState(qint64 now) const;
    std::uint8_t inputStates(const std::array<int, InputCount>& readings, qint64 now) const;
    std::uint8_t outputStates(qint64 now) const;
    QByteArray auxRecord();

    Settings settings_;
    std::array<QByteArray, AreaCount> areas_;
    QByteArray password_; // nine bytes in effect; all zero when the controller is not protected
    bool loggedIn_ = false;
    std::optional<qint64> resetDeadline_;
    qint64 mutedUntil_ = 0;
    qint64 bootedAt_ = 0;
    qint64 clockOffsetMs_ = 0; // controller clock minus the PC clock

    QRandomGenerator random_{417};
    std::array<Wander, InputCount> inputs_;
    std::array<qint64, InputCount> activeUntil_{};
    Wander supply_{123, 2};
    Wander signal_{22, 3};
    Wander temperature_{24, 1};
    int battery_ = 87;
    qint64 chargedAt_ = 0;
    int armState_ = 0;
    std::optional<int> gsmFixed_;
    std::array<bool, OutputCount> outputs_{};
    std::array<Blink, OutputCount> blinks_{};
    float balance_ = 150.0f;
    std::optional<KeyCode> key_;
};

} // namespace qrx::sim
