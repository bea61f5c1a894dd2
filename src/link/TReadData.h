#pragma once

#include "link/StatusSink.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>

namespace qrx::proto {
struct Area;
enum class Reply;
} // namespace qrx::proto

namespace qrx {

class StatusRelay;

enum OperationKind : std::int8_t {
    OpReadArea = 0,
    OpWriteArea = 1,
    OpCompareArea = 2,
    OpReadIdentity = 3,
    OpReadState = 4,
    OpSetClock = 5,
    OpReadKey = 6,
    OpReconfigure = 7,
    OpRestart = 8,
    OpLogin = 9,
    OpControl = 10,
    OpReadAux = 11,
};

enum MemoryArea : std::int8_t {
    AreaImage = 1,
    Area2 = 2,
    Area3 = 3,
    AreaVersionTag = 4,
    AreaSystemParameters = 5,
    AreaControlPhones = 6,
    Area7 = 7,
};

// Why an operation failed, for callers that explain more than the status text does (qrxctl's reasons).
struct LinkFailure {
    static constexpr int None = -1;
    static constexpr int AreaId = -2;      // the fixed text about an area identifier outside 1..7
    static constexpr int Interrupted = -3; // the line was asked to stop (see Interruption.h)
    int message = None; // index into OperationMessages of the failure text, or one of the above
    QSerialPort::SerialPortError openError = QSerialPort::NoError; // set when the port could not be opened
    int written = 0; // a block write: the bytes the controller acknowledged before the failure
};

// The transfer worker: one device operation on its own thread. It opens the port, switches the controller
// to binary mode, runs the operation's exchange, reports on its status sink, closes the port and leaves
// 0 (success) or 1 (failure). A worker is never reused.
class TReadData : public QThread {
    Q_OBJECT
public:
    // Block operations (kinds 0..2) report progress on `ProgressBar`.
    TReadData(StatusSink* StatusLabel, StatusSink* ProgressBar, const QString& Port, std::uint32_t Address,
              int Count, std::uint8_t* Data, int Area, OperationKind Kind);
    // Short operations (kinds 3..11).
    TReadData(StatusSink* StatusLabel, const QString& Port, int Count, std::uint8_t* Data,
              OperationKind Kind);
    // Waits for the end of a running worker while the caller's events keep flowing (waitForEnd).
    ~TReadData() override;

    // The texts shown, by index; the window hands its (possibly translated) OperationMessages here before
    // the worker starts. Defaults to the worker's own copy.
    QStringList Messages;
    int result() const { return ReturnValue; }
    LinkFailure failure() const { return failure_; }

    // Starts the worker and waits for its end while the calling thread keeps dispatching events (user input
    // only while the window drops it: UserInputDispatch), so that every status text shows as it happens.
    // Returns the result.
    int execute();

    // The four exchange patterns; each returns 0 on success and 1 after showing its failure text.
    int ReadShort(std::uint8_t command, std::uint8_t* destination, int n);
    int WriteShort(std::uint8_t command, const std::uint8_t* source, int n);
    int WriteBlocks(int area, std::uint32_t baseAddress, const std::uint8_t* source, int n);
    int ReadBlocks(int area, std::uint32_t baseAddress, std::uint8_t* destination, int n);

protected:
    void run() override;

private:
    enum class Io { Ok, PortError, WriteTimeout };
    void ShowStatus(int message, StatusSink::Colour colour, bool withPortName = false);
    void ShowText(const QString& text, StatusSink::Colour colour);
    void progress(int maximum, int position);
    Io clearBuffers();
    Io send(const QByteArray& bytes);
    Io receive(int n, QByteArray& out);
    // One request with up to three attempts; `reply` holds the last attempt's bytes. A reply equal to
    // `previousReply` (the request before's, come again) is dropped and the next one taken.
    Io request(const QByteArray& frame, int replySize, QByteArray& reply,
               const QByteArray& previousReply = {});
    Io awaitBytes(qint64 ms);
    void logFrame(const char* dir, const QByteArray& request, const QByteArray& bytes, bool isReply);
    // Bytes that came out of turn: a late reply to the last request, or a part of one.
    void logStale(const QByteArray& bytes);
    // Drops incoming bytes until the line has been silent for a little while (longer when `heard` already
    // holds); `heard` is set if any came.
    Io dropUntilQuiet(bool& heard);
    Io dropLateReplies(int count, int replySize);
    int lineTimeMs(qsizetype bytes) const;
    int discardFirstByte();
    // 1, after saying so, when the line was asked to stop: looked at before every request frame.
    int stopIfInterrupted();
    int fail(int message); // shows the text in red; returns 1
    // 0 for a sound reply; else fails with the reply's text.
    int failOn(proto::Reply r, bool blockRead = false);
    // The memory area with that identifier; nullptr, after saying so in red, outside 1..7.
    const proto::Area* knownArea(int areaId);
    template <class Chunk> int inChunks(int areaId, std::uint32_t base, int n, Chunk chunk);
    int portFailed();
    bool runExchange(QByteArray& scratch);

    QString Port;
    OperationKind Kind;
    std::int8_t Area = 0;
    std::uint8_t* Data = nullptr;
    int Count = 0;
    std::uint32_t Address = 0;
    // Where StatusLabel's texts and ProgressBar's steps go; lives on the sinks' thread (see StatusRelay).
    StatusRelay* relay_ = nullptr;
    const QStringList OwnMessages;
    int ReturnValue = 1;
    LinkFailure failure_;
    QSerialPort* port_ = nullptr; // lives on the worker's thread for the length of run()
    QDeadlineTimer lineFree_;     // when the last byte handed to the port will have crossed the wire
    QElapsedTimer lastHeard_;     // since the last bytes were taken from the port; invalid before any
    QByteArray lastRequest_;      // the last frame sent, whose late reply may still come
    // Set as the last step of run(), read once the thread has ended: see awaitEnd().
    std::atomic<bool> ended_{false};
    void awaitEnd();
    void runOperation();
};

} // namespace qrx
