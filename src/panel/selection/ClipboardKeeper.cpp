/*
 * Makes clipboard contents outlive this process. keepAfterExit reports success at once when there
 * is nothing to keep or a manager keeps it. Otherwise handOver writes the encoded contents to a
 * temporary file and starts the keeper detached with that file as standard input. It then waits
 * for whichever comes first: a clipboard change (the keeper took over) or handOverLimit. In the
 * keeper, serveStandardInput decodes standard input, starts its own session, writes the contents
 * and runs the event loop until the clipboard changes. encode and decode share a tag-and-count
 * header followed by mime type and data pairs.
 */
#include "ClipboardKeeper.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <utility>

#include <unistd.h>

namespace quillmere::panel {

namespace {

// Marks data written by encode; decode rejects anything whose first word differs.
constexpr quint32 kFormatTag = 0x51434c50; // "QCLP"

// One hand-over under way: whichever of its two ends comes first finishes it.
struct HandOver {
    // Private to this user (QTemporaryFile creates it with mode 0600); gone once the keeper has it.
    QTemporaryFile input;
    std::function<void(bool)> done;
    QMetaObject::Connection clipboardTaken;
    platform::TaskHandle limit;

    // Disconnecting and cancelling stop the other end from firing later; std::exchange empties
    // done, so a second finish calls nothing.
    void finish(bool handedOver)
    {
        QObject::disconnect(clipboardTaken);
        limit.cancel();
        if (const std::function<void(bool)> finished = std::exchange(done, {}))
            finished(handedOver);
    }
};

void handOver(platform::Clipboard &clipboard, platform::Clock &clock, const ClipboardKeeper::Command &keeper,
              QObject *context, std::function<void(bool)> done)
{
    // Shared by both lambdas, so the state and its temporary file live while either still holds a
    // copy.
    auto state = std::make_shared<HandOver>();
    QTemporaryFile &input = state->input;
    // The flush makes all bytes reach the file before the keeper reads it; any failure reports
    // false at once.
    if (!input.open() || input.write(ClipboardKeeper::encode(clipboard.contents())) < 0 || !input.flush()) {
        done(false);
        return;
    }
    // startDetached does not tie the child to this QProcess, so the object may go out of scope
    // right after the start.
    QProcess process;
    process.setProgram(keeper.program);
    process.setArguments(keeper.arguments);
    process.setStandardInputFile(input.fileName());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        done(false);
        return;
    }
    // The keeper taking the clipboard is a change we see; until then this process still serves it.
    state->done = std::move(done);
    state->clipboardTaken =
        QObject::connect(&clipboard, &platform::Clipboard::changed, context, [state] { state->finish(true); });
    state->limit = clock.runAfter(ClipboardKeeper::handOverLimit, context, [state] { state->finish(false); });
}

} // namespace

QByteArray ClipboardKeeper::encode(const platform::ClipboardContents &contents)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The format count is written as quint32 and then used as the loop bound on decode.
    stream << kFormatTag << quint32(contents.size());
    for (const platform::ClipboardFormat &format : contents)
        stream << format.mimeType << format.data;
    return bytes;
}

std::optional<platform::ClipboardContents> ClipboardKeeper::decode(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 tag = 0;
    quint32 count = 0;
    // Empty or short input leaves tag at 0, which fails the tag check below.
    stream >> tag >> count;
    if (tag != kFormatTag)
        return std::nullopt;
    platform::ClipboardContents contents;
    // Stops at the first stream error: a count of 5 with only 2 pairs present ends in ReadPastEnd
    // and is rejected below.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        platform::ClipboardFormat format;
        stream >> format.mimeType >> format.data;
        contents.append(format);
    }
    // Trailing bytes after the last pair also make the input invalid.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return contents;
}

void ClipboardKeeper::keepAfterExit(platform::Clipboard &clipboard, platform::Clock &clock, const Command &keeper,
                                    QObject *context, std::function<void(bool kept)> done)
{
    // Nothing to keep when the clipboard is not ours, or when something else already keeps it
    // after we end.
    if (!clipboard.ownsContents() || clipboard.keepsContentsAfterOwnerEnds()) {
        done(true);
        return;
    }
    handOver(clipboard, clock, keeper, context, std::move(done));
}

int ClipboardKeeper::serveStandardInput(platform::Clipboard &clipboard)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const std::optional<platform::ClipboardContents> contents = decode(input.readAll());
    if (!contents)
        return 1;
    // Outlive the terminal or the session of the program that started it.
    setsid();
    clipboard.writeContents(*contents);
    QObject::connect(&clipboard, &platform::Clipboard::changed, qApp, &QCoreApplication::quit);
    // Returns the event loop's exit code, which is reached once another application takes the
    // clipboard.
    return QCoreApplication::exec();
}

} // namespace quillmere::panel
