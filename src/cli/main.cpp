// qrxctl: the configurator's command-line companion, on the same core as the window.
#include "Arguments.h"
#include "Failure.h"
#include "FileCommands.h"
#include "Language.h"
#include "Verbs.h"

#include "link/LineLog.h"

#include <optional>

// "--log FILE" (anywhere before "--") names the line log; QRX_LOG does without it. Taken out of the
// arguments before the commands read theirs.
std::optional<int> openLineLog(QStringList& args) {
    QString path = qEnvironmentVariable("QRX_LOG");
    for (qsizetype i = 0; i < args.size() && args[i] != QLatin1String("--"); ++i) {
        if (args[i] != QLatin1String("--log")) continue;
        if (i + 1 >= args.size())
            return generalUsageError(QStringLiteral("--log needs a file"), wantsJson(args));
        path = args[i + 1];
        args.remove(i, 2);
        break;
    }
    if (path.isEmpty()) return std::nullopt;
    if (const qrx::StepResult opened = qrx::LineLog::openFile(path); !opened.ok())
        return report(plainFailure(Reason::FileUnwritable, opened.error), wantsJson(args));
    return std::nullopt;
}

int main(int argc, char* argv[]) {
    const auto app = makeApplication(argc, argv);
    QStringList args = app->arguments().mid(1);
    const LanguageChoice language = takeLanguage(args);
    useLanguage(language.language);
    if (language.complaint) return generalUsageError(*language.complaint, wantsJson(args));
    if (const auto code = openLineLog(args)) return *code;
    if (const Verb* verb = verbNamed(commandWord(args))) return verb->run({*verb, args});
    const GeneralLine line = generalLine(args, nullptr);
    if (line.answered) return *line.answered;
    const QString command = line.arguments.words.value(0);
    if (command.isEmpty())
        return line.arguments.has("--help")
                   ? printHelp(generalHelp(), line.json)
                   : generalUsageError(QStringLiteral("no command given"), line.json);
    return generalUsageError(QStringLiteral("unknown command ") + command, line.json);
}
