/*
 * Shows the controller line's frames in a table as they pass. The relay is the log's listener on
 * the recording threads and re-emits each entry on the window's thread as a queued signal. The
 * window fills first with the log's last entries, then appends what the relay brings, keeping at
 * most Kept rows in step with its own list of entries. Status and reading cells are derived from
 * the frame bytes, and saving writes the kept entries as JSON lines.
 */
#include "window/LineLogWindow.h"

#include "files/SafeWrite.h"
#include "link/Protocol.h"
#include "window/Widgets.h"
#include "window/WindowLanguage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

using qrx::LineLogEntry;

// The type is registered so that it can travel through queued calls; the lambda captures the entry
// by value, so the queued call holds its own copy after the worker's call returns.
LineLogRelay::LineLogRelay(QObject* parent) : QObject(parent) {
    qRegisterMetaType<LineLogEntry>();
    qrx::LineLog::setListener([this](const LineLogEntry& e) {
        // From a worker's thread: the signal is queued to the window's.
        QMetaObject::invokeMethod(
            this, [this, e] { Q_EMIT recorded(e); }, Qt::QueuedConnection);
    });
}

// An empty listener keeps later entries from being sent to a relay that no longer exists.
LineLogRelay::~LineLogRelay() {
    qrx::LineLog::setListener({});
}

namespace {

// The column count of the table comes from this array, and its order matches the cells that append
// fills.
const char* const Columns[] = {"Время", "Направление", "Команда", "Длина", "Состояние", "Расшифровка"};

// Known status bytes get a name; any other value shows as its number, e.g. 7 gives "код 7".
QString statusText(int status) {
    switch (status) {
    case qrx::proto::StatusOk:
        return QStringLiteral("ok");
    case qrx::proto::StatusFlashError:
        return QStringLiteral("ошибка FLASH");
    case qrx::proto::StatusPasswordRequired:
        return QStringLiteral("нужен пароль");
    }
    return QStringLiteral("код %1").arg(status);
}

} // namespace

namespace {

// Commands whose frames carry a block header (address and count) and whose write acknowledgements
// put the status after it.
bool isBlockCommand(int command) {
    using namespace qrx::proto;
    for (int c : {WriteArea2, ReadArea2, WriteArea3, ReadArea3, WriteImage, ReadImage, WriteArea7, ReadArea7})
        if (command == c) return true;
    return false;
}

// Replies to these commands carry data rather than a status byte, so lineLogStatus leaves them
// empty.
bool isReadCommand(int command) {
    using namespace qrx::proto;
    for (int c : {ReadArea2, ReadArea3, ReadIdentity, ReadImage, ReadVersionTag, ReadArea7, ReadState,
                  ReadKey, ReadSysPar, ReadAux, ReadControlPhones})
        if (command == c) return true;
    return false;
}

} // namespace

QString lineLogStatus(const LineLogEntry& e) {
    // Only reply frames ("tx") of write commands have a status; other events, requests and read
    // replies give an empty cell.
    if (qstrcmp(e.event, "frame") != 0 || qstrcmp(e.dir, "tx") != 0 || isReadCommand(e.command)) return {};
    // The replies to writes carry a status byte: after the address and count in a block's acknowledgement.
    if (isBlockCommand(e.command))
        return e.bytes.size() == qrx::proto::BlockWriteAckSize ? statusText(std::uint8_t(e.bytes[10]))
                                                               : QString();
    // A reply of any other length than the expected one gives no status rather than reading a byte
    // that may not be there.
    return e.bytes.size() == qrx::proto::ShortWriteReplySize ? statusText(std::uint8_t(e.bytes[4]))
                                                             : QString();
}

// Non-frame events get a fixed text; for frames the payload is the bytes between the frame's
// header and trailer.
QString lineLogReading(const LineLogEntry& e) {
    if (qstrcmp(e.event, "mode") == 0) return QStringLiteral("переключение в двоичный режим");
    if (qstrcmp(e.event, "stale") == 0) return QStringLiteral("сброшено: запоздалые байты");
    const bool request = qstrcmp(e.dir, "rx") == 0;
    const QByteArray payload =
        e.bytes.mid(qrx::proto::ShortPayloadOffset, e.bytes.size() - qrx::proto::FrameOverhead);
    // The login request's payload is never shown.
    if (request && e.command == qrx::proto::Login) return QStringLiteral("пароль (скрыт)");
    // Block requests, acknowledgements and read replies begin with the address and the count.
    if (isBlockCommand(e.command) && payload.size() >= qrx::proto::BlockHeaderSize)
        return QStringLiteral("адрес %1, %2 байт")
            .arg(qrx::proto::getU32(payload, 0))
            .arg(qrx::proto::getU16(payload, 4));
    // An identity reply shows its first 8 payload bytes as text, NULs removed and blanks trimmed,
    // only when the payload is longer than 8 bytes.
    if (!request && e.command == qrx::proto::ReadIdentity && payload.size() > 8)
        return QString::fromLatin1(payload.left(8)).remove(QChar(0)).trimmed();
    return {};
}

LineLogWindow::LineLogWindow(QWidget* parent, LineLogRelay& relay, std::function<QString()> chooseFile,
                             std::function<void(const QString&)> cannotSave)
    : QDialog(parent), chooseFile_(std::move(chooseFile)), cannotSave_(std::move(cannotSave)) {
    setObjectName(QStringLiteral("LineLogWindow"));
    setWindowTitle(caption());
    auto* layout = new QVBoxLayout(this);
    table_ = make<QTableWidget>(this, "LineLogTable", 0, int(std::size(Columns)));
    QStringList headers;
    for (const char* c : Columns)
        headers << QString::fromUtf8(c);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    // Rows are the font's height plus 4 pixels, so the table packs more lines than the default
    // section size.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* saveButton = make<QPushButton>(this, "ButtonLineLogSave", QStringLiteral("Сохранить..."));
    buttons->addButton(saveButton, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(saveButton, &QPushButton::clicked, this, &LineLogWindow::save);
    // Close only hides the dialog; its connection to the relay stays, so entries keep arriving
    // while hidden.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    // The entries recorded before the window existed come first, then later ones through the
    // relay.
    for (const LineLogEntry& e : qrx::LineLog::last())
        append(e);
    connect(&relay, &LineLogRelay::recorded, this, &LineLogWindow::append);
    resize(760, 420);
}

QString LineLogWindow::caption() {
    return QStringLiteral("Журнал обмена");
}

void LineLogWindow::append(const LineLogEntry& e) {
    // Follows the line while the user looks at its end; one who scrolled back to read keeps the place.
    const QScrollBar* bar = table_->verticalScrollBar();
    // Read before the row is added, since inserting a row raises the scroll bar's maximum.
    const bool following = bar->value() == bar->maximum();
    entries_.push_back(e);
    // Past Kept the oldest entry and row 0 go together, so row k of the table is always
    // entries_[k] and save writes exactly what is shown.
    if (entries_.size() > std::size_t(Kept)) {
        entries_.erase(entries_.begin());
        table_->removeRow(0);
    }
    const int row = table_->rowCount();
    table_->insertRow(row);
    const QString cells[] = {e.time.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                             qstrcmp(e.dir, "rx") == 0 ? QStringLiteral("→ контроллер")
                                                       : QStringLiteral("← контроллер"),
                             qrx::commandName(e.command),
                             QString::number(e.bytes.size()),
                             lineLogStatus(e),
                             lineLogReading(e)};
    for (int c = 0; c < int(std::size(cells)); ++c)
        table_->setItem(row, c, new QTableWidgetItem(windowlanguage::translated(cells[c])));
    if (following) table_->scrollToBottom();
}

void LineLogWindow::save() {
    // No chooser, or an empty answer, writes nothing.
    const QString path = chooseFile_ ? chooseFile_() : QString();
    if (path.isEmpty()) return;
    QByteArray text;
    for (const LineLogEntry& e : entries_)
        text += e.json().toUtf8() + '\n';
    // Frames hold the site's configuration (the password is masked): readable by the owner alone.
    if (!qrx::writeFileAtomically(path, text) && cannotSave_) cannotSave_(path);
}
