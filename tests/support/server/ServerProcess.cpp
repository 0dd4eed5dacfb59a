/*
 * Starts the real server executable on port 0 and learns the port it chose from its first line of
 * standard output. The public constructors delegate to a private one. That constructor writes any
 * fixture into the temporary directory and puts the engine and key arguments before the caller's.
 * Standard error goes to a file in the same directory, which log() reads back. Start failures are
 * reported with ADD_FAILURE and leave port() at 0, so the test goes on and fails at its own
 * checks.
 */
#include "ServerProcess.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillmere::testing {

using namespace Qt::Literals::StringLiterals;

namespace {
// Each single wait has this bound: the start, each read of the first line, the stop, and the kill.
constexpr int kStartTimeoutMs = 15'000;
}

QProcessEnvironment ServerProcess::cleanEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a copy, so removing entries inside the loop is fine.
    for (const QString &name : environment.keys()) {
        if (name.startsWith("QUILLMERE_"_L1))
            environment.remove(name);
    }
    return environment;
}

ServerProcess::ServerProcess(const QStringList &arguments, const QProcessEnvironment &environment, Key key)
    : ServerProcess(arguments, environment, key, nullptr)
{
}

ServerProcess::ServerProcess(QStringList arguments, const QProcessEnvironment &environment, Key key,
                             const QString *fixture)
{
    // With a fixture, the result is "--engine script --fixture <path> --public-key <key>" followed
    // by the caller's arguments. The fixture part is prepended after the key part.
    if (key == Key::test)
        arguments = QStringList{u"--public-key"_s, QString::fromLatin1(kTestKey)} + arguments;
    if (fixture) {
        const QString path = m_dir.filePath(u"fixture.txt"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fixture->toUtf8()) < 0)
            ADD_FAILURE() << "cannot write the fixture";
        arguments = QStringList{u"--engine"_s, u"script"_s, u"--fixture"_s, path} + arguments;
    }
    m_process.setProcessEnvironment(environment);
    // A file, not a pipe: a pipe nobody reads would block a chatty server.
    m_process.setStandardErrorFile(m_dir.filePath(u"stderr.txt"_s));
    // Port 0 lets the system pick a free port, which the server then reports.
    m_process.start(QStringLiteral(QUILLMERE_SERVER_EXECUTABLE), QStringList{u"--port"_s, u"0"_s} + arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        ADD_FAILURE() << "quillmere-server did not start: " << m_process.errorString().toStdString();
        return;
    }
    // The first line on standard output names the port.
    QByteArray output;
    // Reads until a newline arrives, or until a wait passes with no new output. The regex is
    // anchored at the start, so only the first line decides.
    while (!output.contains('\n') && m_process.waitForReadyRead(kStartTimeoutMs))
        output += m_process.readAllStandardOutput();
    static const QRegularExpression listening(u"^listening on http://127\\.0\\.0\\.1:(\\d+)\n"_s);
    const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
    if (!match.hasMatch()) {
        // Waits for the server to end so the standard error file is complete before it goes into
        // the failure message.
        m_process.waitForFinished(kStartTimeoutMs);
        ADD_FAILURE() << "unexpected start of quillmere-server: " << output.toStdString() << log().toStdString();
        return;
    }
    // Set only here, so every failed start leaves m_port at 0.
    m_port = match.captured(1).toInt();
}

ServerProcess::ServerProcess(const Script &script, const QStringList &moreArguments)
    : ServerProcess(moreArguments, cleanEnvironment(), Key::test, &script.fixture)
{
}

ServerProcess::~ServerProcess()
{
    // Only a running server is stopped; an exit code other than 0, or -1, fails the test.
    if (m_process.state() != QProcess::NotRunning && stop() != 0)
        ADD_FAILURE() << "quillmere-server did not stop cleanly";
}

int ServerProcess::stop()
{
    // An already-ended server reports its earlier exit, so stop() can be called more than once.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    m_process.terminate();
    // When SIGTERM does not end it in time, it is killed and -1 is returned whatever its exit.
    if (!m_process.waitForFinished(kStartTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kStartTimeoutMs);
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QString ServerProcess::log()
{
    QFile file(m_dir.filePath(u"stderr.txt"_s));
    // Reads the whole file on each call; a missing file gives an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace quillmere::testing
