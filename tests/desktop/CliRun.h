#pragma once

// quillmere-cli run as a user runs it, from a desktop test.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace quillmere::testing::desktop {

struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end in time
    QString out;
    QString err;
};

inline CliRun cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMERE_CLI_EXECUTABLE), arguments);
    if (!process.waitForFinished(20'000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace quillmere::testing::desktop
