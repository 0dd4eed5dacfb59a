/*
 * Runs external desktop tools from a test and drives the keyboard through them. runTool starts a
 * process with input from the null device and standard error forwarded, then spins the event loop
 * through runUntil until the process ends. It kills a process that outlasts the limit. Every
 * keyboard function goes through xdotool and reports success as exit code zero.
 */
#include "Tools.h"

#include "support/EventLoop.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace quillmere::testing::desktop {

QString writeFile(const QTemporaryDir &files, const QString &name, const QByteArray &content)
{
    const QString path = files.filePath(name);
    QFile file(path);
    // A short write also counts as failure. The path is still returned, so the caller goes on
    // while the test is marked failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

ToolResult runTool(const QString &program, const QStringList &arguments, std::chrono::milliseconds limit)
{
    QProcess process;
    // Only standard output is captured; standard error goes to the test's own.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A tool that reads input gets end-of-file at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // When the tool does not start, the default result is returned: exit code -1 and empty output.
    if (!process.waitForStarted())
        return {};
    if (!runUntil([&] { return process.state() == QProcess::NotRunning; }, limit)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash maps to -1, the same as a timeout.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

namespace keyboard {

namespace {
bool xdotool(const QStringList &arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}
} // namespace

bool type(const QStringList &chords)
{
    return xdotool(QStringList{QStringLiteral("key")} + chords);
}

bool pressAndHold(const QString &key)
{
    return xdotool({QStringLiteral("keydown"), key});
}

bool release(const QString &key)
{
    return xdotool({QStringLiteral("keyup"), key});
}

bool capsLockOn()
{
    const ToolResult query = runTool(QStringLiteral("xset"), {QStringLiteral("q")});
    // simplified() collapses runs of spaces, so "Caps Lock:   on" still matches.
    return query.output.simplified().contains("Caps Lock: on");
}

bool selectFirstWord()
{
    // ctrl+Home moves to the start of the text, then ctrl+shift+Right extends the selection by one
    // word.
    return type({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+shift+Right")});
}

} // namespace keyboard

} // namespace quillmere::testing::desktop
