// A language file applied to the window (offscreen, created once for the run): any bytes are first made
// into a file the reader accepts (the header, then the input's lines, cut or padded to the line count), so
// every input reaches the window. Applying must not crash or hang, and the window keeps working: a page
// can still be shown afterwards.
#include "FuzzSupport.h"
#include "files/LanguageFile.h"
#include "store/Text.h"
#include "window/LanguageApply.h"
#include "window/TForm1.h"

#include <QApplication>

#include <memory>

using namespace qrx;

namespace {

TForm1& window() {
    static int argc = 1;
    static char name[] = "fuzz_language_apply";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static TForm1* form = [] {
        DialogHooks hooks;
        hooks.openFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
        hooks.saveFile = hooks.openFile;
        hooks.reportFile = [](QWidget*, const QString&, bool&) { return QString(); };
        hooks.warning = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        hooks.openUrl = [](const QUrl&) {};
        auto* f = new TForm1(hooks);
        f->FormCreate();
        return f;
    }();
    return *form;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1& form = window();
    QStringList body = language::splitLines(fuzz::bytesOf(data, size));
    body.prepend(QString::fromUtf8(language::Header));
    while (body.size() < language::LineCount)
        body << QString();
    body = body.mid(0, language::LineCount);

    QByteArray file;
    for (const QString& line : body)
        file += toCp1251(line) + "\r\n";
    const std::optional<QStringList> lines = language::parseLanguageFile(file);
    fuzz::require(lines.has_value(), "a header and the line count make a language file");
    lng::applyLanguage(form, *lines);
    form.selectNode(int(size % 41));
    form.selectNode(0);
    return 0;
}
