// quillmere-cli as a user runs it: the real executable against the real backend, in a private
// D-Bus session with an unlocked keyring (the test command sets it up).

#include "Recordings.h"
#include "support/QtPrinters.h"
#include "support/server/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/EventLoop.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

namespace {

// The result of one run. exitCode is -1 when the process did not exit normally, and both output
// streams are decoded as UTF-8.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class Cli {
public:
    // Each run inherits the test's own environment and adds the backend address, a local server on
    // the given port, plus the test public key.
    explicit Cli(int port)
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:%1"_s.arg(port));
        m_environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, QString::fromLatin1(quillmere::testing::kTestKey));
    }

    // Runs the command with `input` on standard input, then what `lateInput` gives when it returns;
    // standard input then ends, unless it is left open as a terminal leaves it.
    Finished run(const QStringList &arguments, const QByteArray &input = {},
                 const std::function<QByteArray()> &lateInput = {}, bool leaveInputOpen = false)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        // The executable's path is fixed when the test is compiled, through the
        // QUILLMERE_CLI_EXECUTABLE macro.
        process.start(QStringLiteral(QUILLMERE_CLI_EXECUTABLE), arguments);
        // EXPECT rather than ASSERT, so a failed start is recorded and the run still returns a
        // Finished.
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        // lateInput is called only after the first input is written, so it can wait for something
        // the running command does, such as sending a mail, before it supplies more.
        if (lateInput)
            process.write(lateInput());
        // A channel left open means a command that waits for the end of input blocks until the
        // 60-second timeout, which then fails the expectation below.
        if (!leaveInputOpen)
            process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60'000)) << arguments.join(u' ').toStdString();
        // A crashed or killed process reports -1, not whatever exitCode would hold.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QProcessEnvironment m_environment;
};

TEST(Cli, ProofreadsWithTheUsersToolOnTheOfflineEngine)
{
    quillmere::testing::ServerProcess server(QStringList{u"--engine"_s, u"offline"_s, u"--offline-delay"_s, u"0"_s});
    Cli cli(server.port());
    // Given as an argument, the text is all there is: standard input (a terminal) is not waited for.
    const Finished fromArgument = cli.run({u"rewrite"_s, u"--tool"_s, u"Proofread"_s, u"teh cat"_s}, {}, {}, true);
    EXPECT_EQ(fromArgument.exitCode, 0) << fromArgument.err.toStdString();
    EXPECT_EQ(fromArgument.out, u"the cat\n"_s);

    // The title is lower case here, so the run also shows that tool titles match regardless of
    // case.
    const Finished fromInput = cli.run({u"rewrite"_s, u"--tool"_s, u"proofread"_s}, "teh cat\n");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    EXPECT_EQ(fromInput.out, u"the cat\n"_s);
}

TEST(Cli, PrintsTheAnswerAsTheBackendShapesIt)
{
    // Canned replies, one section per request. Streamed deltas arrive in order, a status line
    // makes the server answer with that HTTP status, and an error line sends an error event.
    // Judging by the cases, a free --instruction is served from the [command] section.
    quillmere::testing::ServerProcess server(quillmere::testing::ServerProcess::Script{
        u"[translate_de_dual]\ndelta English\\nHello\\n\\n\ndelta Deutsch\\nHallo \n"
        u"[command]\ndelta  Done\ndelta  here. \n"
        u"[paraphrase]\nstatus 500\n"
        u"[shorten]\nerror quota\n"_s});
    Cli cli(server.port());
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;
        QString err;
    } cases[] = {
        {{u"rewrite"_s, u"--action"_s, u"translate_de_dual"_s, u"Hello"_s},
         0,
         u"ENGLISH\nHello\n\nDEUTSCH\nHallo\n"_s,
         {}},
        {{u"rewrite"_s, u"--instruction"_s, u"make it done"_s, u"x"_s}, 0, u"Done here.\n"_s, {}},
        {{u"rewrite"_s, u"--tool"_s, u"Paraphrase"_s, u"x"_s},
         1,
         {},
         u"The service is having trouble right now. Please try again in a moment.\n"_s},
        {{u"rewrite"_s, u"--action"_s, u"shorten"_s, u"x"_s},
         1,
         {},
         u"The service is having trouble right now. Please try again in a moment.\n"_s},
    };
    for (const auto &c : cases) {
        const Finished run = cli.run(c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// On the offline engine, tools that need a model, whether named or described by an instruction,
// fail with exit code 1, print nothing on standard output, and explain how to set up a provider.
TEST(Cli, ToolsThatNeedAModelSayHowToSetUpAnAiProviderOnTheOfflineEngine)
{
    quillmere::testing::ServerProcess server(QStringList{u"--engine"_s, u"offline"_s});
    Cli cli(server.port());
    const QStringList invocations[] = {
        {u"rewrite"_s, u"--tool"_s, u"Professional"_s, u"hey, what's up"_s},
        {u"rewrite"_s, u"--instruction"_s, u"make it formal"_s, u"hey, what's up"_s},
    };
    for (const QStringList &arguments : invocations) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Finished run = cli.run(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, u"This needs an AI provider. Set one up for quillmere-server (see quillmere-server "
                           u"--help), then try again.\n"_s);
    }
}

TEST(Cli, UnreachableBackendIsTheNetworkMessage)
{
    // Only the end of the error output is checked, so other text may come before the network
    // message.
    Cli cli(1); // nothing listens on port 1
    const Finished run = cli.run({u"rewrite"_s, u"--action"_s, u"proofread"_s, u"x"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.endsWith(u"Couldn't reach the server. Check your internet connection and try again.\n"_s))
        << run.err.toStdString();
}

// Each usage error must exit with 2, print its reason after the program-name prefix on standard
// error, and print nothing on standard output. contains allows the message to carry more than the
// listed part.
TEST(Cli, WrongUsageSaysWhyAndExitsWithTwo)
{
    Cli cli(1);
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, u"no command given"_s},
        {{u"polish"_s}, u"unknown command \"polish\""_s},
        {{u"rewrite"_s, u"x"_s}, u"give exactly one of --tool, --action or --instruction"_s},
        {{u"rewrite"_s, u"--tool"_s, u"Proofread"_s, u"--action"_s, u"shorten"_s, u"x"_s},
         u"give exactly one of --tool, --action or --instruction"_s},
        {{u"rewrite"_s, u"--tool"_s, u"Polish"_s, u"x"_s}, u"no tool titled \"Polish\"; your tools: Proofread, "_s},
        {{u"rewrite"_s, u"--instruction"_s, u"  "_s, u"x"_s}, u"Describe the change you want."_s},
        {{u"rewrite"_s, u"--tool"_s, u"Proofread"_s, u" \n"_s}, u"no text to work on"_s},
        {{u"rewrite"_s, u"--tool"_s, u"Proofread"_s, u"a"_s, u"b"_s}, u"give the text as one argument"_s},
        {{u"transcribe"_s}, u"give one recording file"_s},
        {{u"transcribe"_s, u"/nonexistent/recording.m4a"_s}, u"cannot read /nonexistent/recording.m4a"_s},
        {{u"whoami"_s, u"--tool"_s, u"x"_s}, u"--tool, --action and --instruction belong to the rewrite command"_s},
        {{u"--backend"_s, u"http://backend.example"_s, u"whoami"_s}, u"must use https unless it is on this machine"_s},
        {{u"--backend"_s, u"not a url"_s, u"whoami"_s}, u"bad project URL"_s},
        {{u"rewrite"_s, u"--colour"_s}, u"Unknown option 'colour'."_s},
        {{u"selection"_s, u"--via"_s, u"telepathy"_s}, u"--via is one of accessibility, primary or copy"_s},
        {{u"selection"_s, u"extra"_s}, u"this command takes no arguments"_s},
        {{u"insert"_s, u"a"_s, u"b"_s}, u"give the text as one argument"_s},
        {{u"rewrite"_s, u"--via"_s, u"copy"_s, u"--action"_s, u"proofread"_s, u"x"_s},
         u"--via belongs to the selection and insert commands"_s},
        {{u"insert"_s, u"--via"_s, u"primary"_s, u"x"_s}, u"--via for insert is accessibility"_s},
    };
    for (const auto &c : cases) {
        const Finished run = cli.run(c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(u"quillmere-cli: "_s)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(Cli, DesktopCommandsWithoutADisplaySaySoInsteadOfAborting)
{
    // Both desktop commands must fail with exit code 1 and this exact line, not abort.
    Cli cli(1); // the test runs with DISPLAY unset
    for (const QStringList &arguments : {QStringList{u"selection"_s}, QStringList{u"insert"_s, u"x"_s}}) {
        const Finished run = cli.run(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, u"quillmere-cli: no X11 display: DISPLAY is not set.\n"_s);
    }
}

TEST(Cli, HelpForEveryCommand)
{
    Cli cli(1);
    // Every command's help exits with 0 and starts with a usage line naming the command; the help
    // without a command must list the commands.
    for (const QString &command :
         {u"rewrite"_s, u"transcribe"_s, u"login"_s, u"logout"_s, u"whoami"_s, u"selection"_s, u"insert"_s}) {
        const Finished run = cli.run({command, u"--help"_s});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(u"Usage: quillmere-cli "_s + command)) << run.out.toStdString();
    }
    const Finished overview = cli.run({u"--help"_s});
    EXPECT_EQ(overview.exitCode, 0);
    EXPECT_TRUE(overview.out.contains(u"Commands:"_s));
}

TEST(Cli, TranscribesARecording)
{
    // Only transcription runs on the offline engine here.
    quillmere::testing::ServerProcess server(QStringList{u"--transcription-engine"_s, u"offline"_s});
    Cli cli(server.port());
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary directory and returns its path for the command
    // line.
    const auto write = [&](const QString &name, const std::string &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return file.fileName();
    };
    const Finished spoken = cli.run({u"transcribe"_s, write(u"spoken.m4a"_s, testing::Recordings::spokenM4a())});
    EXPECT_EQ(spoken.exitCode, 0) << spoken.err.toStdString();
    EXPECT_TRUE(spoken.out.contains(QLatin1StringView(testing::Recordings::keyPhrase))) << spoken.out.toStdString();

    // A four-byte file that is not a recording must fail with exit code 1 and exactly this
    // message.
    const Finished tiny = cli.run({u"transcribe"_s, write(u"tiny.m4a"_s, "tiny")});
    EXPECT_EQ(tiny.exitCode, 1);
    EXPECT_EQ(tiny.err, u"That recording was too long. Try a shorter one.\n"_s);
}

// Reads the last file in the outbox, in the directory's default name order. It returns the first
// standalone six-digit number in that file, or an empty string when there is no mail, the file
// cannot be opened or no number matches.
QString codeFromOutbox(const QString &outbox)
{
    const QStringList mails = QDir(outbox).entryList(QDir::Files);
    if (mails.isEmpty())
        return {};
    QFile mail(outbox + u'/' + mails.last());
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    // The word boundaries stop a six-digit piece of a longer run of digits from matching. The
    // pattern is built once for all calls.
    static const QRegularExpression code(u"\\b(\\d{6})\\b"_s);
    return code.match(QString::fromUtf8(mail.readAll())).captured(1);
}

// Signing in once is remembered by the keyring for the next command, until sign-out.
TEST(Cli, SignsInWithAnEmailCodeAndOut)
{
    // Signing in needs the unlocked keyring, so outside that session the test is skipped, not
    // failed.
    if (qEnvironmentVariable("QUILLMERE_TEST_KEYRING") != "unlocked"_L1)
        GTEST_SKIP() << "needs the private keyring session of the test command";
    QTemporaryDir data;
    quillmere::testing::ServerProcess server(QStringList{u"--engine"_s, u"offline"_s, u"--data-dir"_s, data.path()});
    Cli cli(server.port());
    const QString outbox = data.filePath(u"outbox"_s);

    EXPECT_EQ(cli.run({u"whoami"_s}).out, u"Not signed in.\n"_s);

    // The address is given with a leading space and a newline, and the reply shows it without
    // them.
    const Finished login = cli.run({u"login"_s, u" ada@example.com\n"_s}, {}, [&] {
        // The code is typed once the e-mail has arrived.
        QString code;
        // runUntil polls until a mail with a code appears, and the login command waits on its open
        // standard input meanwhile.
        EXPECT_TRUE(testing::runUntil([&] { return !(code = codeFromOutbox(outbox)).isEmpty(); }));
        // The code is typed as two groups of three digits with a space between them, so the
        // command must accept a space inside the code.
        return (code.left(3) + u' ' + code.mid(3) + u'\n').toUtf8();
    });
    EXPECT_EQ(login.exitCode, 0) << login.err.toStdString();
    EXPECT_EQ(login.out, u"Signed in as ada@example.com.\n"_s);
    EXPECT_TRUE(login.err.contains(u"We sent a sign-in code to ada@example.com."_s)) << login.err.toStdString();

    const Finished whoami = cli.run({u"whoami"_s});
    EXPECT_EQ(whoami.exitCode, 0);
    EXPECT_EQ(whoami.out, u"ada@example.com\n"_s);

    // A five-digit code is refused with exit code 1 before any sign-in happens.
    const Finished wrongCode = cli.run({u"login"_s, u"bob@example.com"_s}, "12345\n");
    EXPECT_EQ(wrongCode.exitCode, 1);
    EXPECT_TRUE(wrongCode.err.endsWith(u"Enter the 6-digit code from the email we sent you.\n"_s));

    EXPECT_EQ(cli.run({u"logout"_s}).out, u"Signed out.\n"_s);
    // After sign-out, whoami exits with 1 and reports that no one is signed in.
    const Finished after = cli.run({u"whoami"_s});
    EXPECT_EQ(after.exitCode, 1);
    EXPECT_EQ(after.out, u"Not signed in.\n"_s);
}

} // namespace
} // namespace quillmere::testing
