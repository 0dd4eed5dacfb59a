/*
 * Synthesises a sentence with espeak-ng into a temporary file and returns the file's bytes,
 * recording a test failure and returning an empty string if the program cannot start, fails or
 * writes nothing.
 */
#include "SpokenSentence.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere::testing {

std::string SpokenSentence::wav(const QString &sentence)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("sentence.wav"));
    QProcess espeak;
    // This voice and pace are ones the en-us model follows well.
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us+f2"), QStringLiteral("-s"),
                                               QStringLiteral("140"), QStringLiteral("-w"), path, sentence});
    if (!espeak.waitForStarted(10'000)) {
        ADD_FAILURE() << "espeak-ng could not be started (install Debian's espeak-ng package)";
        return {};
    }
    // A crash, a non-zero exit code or more than 30 seconds of running all count as failure;
    // espeak-ng's standard error goes into the message.
    if (!espeak.waitForFinished(30'000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0) {
        ADD_FAILURE() << "espeak-ng failed: " << espeak.readAllStandardError().toStdString();
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "espeak-ng wrote no file";
        return {};
    }
    // The bytes are read before the temporary directory is removed at the end of this function.
    return file.readAll().toStdString();
}

} // namespace quillmere::testing
