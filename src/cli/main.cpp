// quillmere-cli: the writing tools, dictation's transcription and the account from a terminal,
// over the same classes as the application.

#include "AccountCommands.h"
#include "ApplicationCommands.h"
#include "CliArguments.h"
#include "Console.h"
#include "DesktopCommands.h"
#include "RewriteCommand.h"

#include "app/AppActions.h"
#include "app/ApplicationServices.h"
#include "app/DesktopSession.h"
#include "panel/PanelRequests.h"
#include "panel/selection/ClipboardKeeper.h"
#include "platform/AccessibilitySwitch.h"
#include "platform/SystemPlatform.h"
#include "text/Translation.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace quillmere;

namespace {

// Exit status for bad command lines and for setup problems reported the same way; failed commands
// use 1.
constexpr int kUsageError = 2;

// Prints the message after the program name on standard error, then, when usage is given, a blank
// line and the usage text.
int usageError(cli::Console &console, const QString &message, const QString &usage = {})
{
    console.err << u"quillmere-cli: "_s << message << Qt::endl;
    if (!usage.isEmpty())
        console.err << Qt::endl << usage << Qt::flush;
    return kUsageError;
}

// The text to work on: the argument, else everything on standard input.
QString textOf(const cli::Invocation &invocation)
{
    // Without an argument this reads standard input to its end, so it blocks until the input is
    // closed.
    return invocation.text ? *invocation.text : QString::fromUtf8(cli::Console::readAll());
}

bool needsDesktop(const cli::ParsedArguments &parsed)
{
    // Only these three commands need a desktop session and a QGuiApplication.
    const auto *invocation = std::get_if<cli::Invocation>(&parsed);
    return invocation != nullptr &&
           (invocation->command == cli::Command::selection || invocation->command == cli::Command::insert ||
            invocation->command == cli::Command::keepClipboard);
}

// The commands that work in other applications' windows; they need no backend or account.
int runDesktopCommand(const cli::Invocation &invocation, platform::PlatformServices &facilities, cli::Console &console)
{
    platform::Clock &clock = *facilities.clock;
    // A problem string means the platform cannot provide desktop services; it is reported with
    // status 1.
    auto created = platform::createDesktopServices();
    if (const auto *problem = std::get_if<QString>(&created)) {
        console.err << u"quillmere-cli: "_s << *problem << Qt::endl;
        return 1;
    }
    app::DesktopSession session(std::get<platform::DesktopServices>(std::move(created)), clock);
    // Keeping the clipboard returns its own status directly, without the event loop or the
    // accessibility request.
    if (invocation.command == cli::Command::keepClipboard)
        return panel::ClipboardKeeper::serveStandardInput(*session.desktop.clipboard);
    // As the application does at start, so that applications started after this command can be
    // read; those already running are unchanged, and the help says so.
    const auto accessibility = platform::createAccessibilitySwitch();
    platform::requestApplicationAccessibility(*facilities.preferences, *accessibility);
    int exitCode = 1;
    // Quitting is queued with a zero timer so it takes effect inside exec(), even when a command
    // calls finish before the loop has started.
    const auto finish = [&exitCode](int code) {
        exitCode = code;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    cli::DesktopCommands commands(session, console);
    if (invocation.command == cli::Command::selection)
        commands.selection(invocation.via, finish);
    else if (invocation.via == cli::SelectionPath::accessibility)
        commands.insertThroughAccessibility(textOf(invocation), finish);
    else
        commands.insert(textOf(invocation), finish);
    // Blocks until finish queues the quit; exitCode stays 1 if the loop ends without finish.
    QCoreApplication::exec();
    return exitCode;
}

QStringList argumentsOf(int argc, char **argv)
{
    // Decodes each argument with the local 8-bit encoding, keeping argv[0] as the first entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    // Arguments are parsed before the application object exists, because whether it must be a
    // QGuiApplication depends on the command.
    const cli::ParsedArguments parsed = cli::parseArguments(argumentsOf(argc, argv));
    std::unique_ptr<QCoreApplication> application;
    if (needsDesktop(parsed)) {
        // The desktop session is prepared before QGuiApplication is constructed; a problem is
        // printed with a temporary Console and ends with status 1.
        if (const std::optional<QString> problem = platform::prepareDesktopSession()) {
            cli::Console().err << u"quillmere-cli: "_s << *problem << Qt::endl;
            return 1;
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    // Standard error is for the user's messages; QT_LOGGING_RULES can still turn the logs on.
    QLoggingCategory::setFilterRules(u"quillmere.*.debug=false\nquillmere.*.info=false"_s);
    QCoreApplication::setApplicationName(u"Quillmere"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    text::installTranslation(QLocale());
    cli::Console console;

    // Help goes to standard output with status 0; a parse problem goes through usageError with
    // status 2.
    if (const auto *help = std::get_if<cli::HelpRequest>(&parsed)) {
        console.out << help->text << Qt::flush;
        return 0;
    }
    if (const auto *error = std::get_if<cli::UsageError>(&parsed))
        return usageError(console, error->message, error->usage);
    const cli::Invocation &invocation = std::get<cli::Invocation>(parsed);
    platform::PlatformServices facilities = platform::createPlatformServices();
    // Desktop commands and the panel and dictate requests return here, without building the
    // application services.
    if (needsDesktop(parsed))
        return runDesktopCommand(invocation, facilities, console);
    if (invocation.command == cli::Command::panel || invocation.command == cli::Command::dictate)
        return cli::askApplication(
            *facilities.applicationBus,
            invocation.command == cli::Command::panel ? app::actions::panel : app::actions::dictate, console);

    // Creating the services can fail for the chosen backend; that problem is reported like a usage
    // error, with status 2.
    auto created = app::ApplicationServices::create(std::move(facilities), invocation.backend);
    if (const auto *problem = std::get_if<QString>(&created))
        return usageError(console, *problem);
    app::ApplicationServices &services = *std::get<std::unique_ptr<app::ApplicationServices>>(created);

    // Set by finish and read after exec() returns; the lambdas capture it by reference, which
    // holds because main does not return before the loop ends.
    int exitCode = 1;
    // A sign-in or a new device identifier may still be on its way into the keyring.
    const auto finish = [&exitCode, &services](int code) {
        exitCode = code;
        services.platform.keychain->whenIdle(qApp, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    };
    cli::RewriteCommand rewrite(services.ai, console);
    cli::AccountCommands account(services.auth, services.authClient, console);

    switch (invocation.command) {
    case cli::Command::rewrite: {
        const QString text = textOf(invocation);
        // The tiles are those the panel would list, so a tool title matches what the user sees
        // there.
        const auto request = cli::RewriteCommand::requestFor(invocation, text, panel::panelTiles(services.store));
        if (const auto *problem = std::get_if<QString>(&request))
            return usageError(console, *problem);
        rewrite.run(std::get<backend::RewriteRequest>(request), finish);
        break;
    }
    case cli::Command::transcribe: {
        QFile file(invocation.file);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(console, u"cannot read %1: %2"_s.arg(invocation.file, file.errorString()));
        // The whole file is sent as the recording's bytes; the callback captures locals by
        // reference, which outlive it because main waits in exec().
        services.transcription.transcribe(file.readAll(), &app, [&](const dictation::TranscriptionResult &result) {
            if (const auto *error = std::get_if<dictation::TranscriptionError>(&result)) {
                console.err << error->description() << Qt::endl;
                finish(1);
                return;
            }
            console.out << std::get<QString>(result) << Qt::endl;
            finish(0);
        });
        break;
    }
    case cli::Command::login:
        account.login(invocation.email, finish);
        break;
    case cli::Command::logout:
        account.logout(finish);
        break;
    case cli::Command::whoami:
        account.whoami(finish);
        break;
    // These commands have already returned above; they are listed so the switch covers them.
    case cli::Command::selection:
    case cli::Command::insert:
    case cli::Command::panel:
    case cli::Command::dictate:
    case cli::Command::keepClipboard:
        break;
    }
    // Runs until finish's queued quit, which waits for the keyring to be idle.
    QCoreApplication::exec();
    return exitCode;
}
