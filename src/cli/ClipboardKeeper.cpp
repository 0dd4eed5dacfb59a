/*
 * Carries clipboard contents from a finishing command to a detached copy of this program. handOver
 * runs in the command: it encodes the current clipboard into a temporary file and starts this
 * program with keep-clipboard reading that file. It then reports whether the keeper took the
 * clipboard before handOverLimit. serve runs in the keeper: it writes the contents back to the
 * clipboard and runs the event loop until the clipboard changes. encode writes a tag, a count and
 * then each format's MIME type and data; decode reads that layout back.
 */
#include "ClipboardKeeper.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QProcess>
#include <QTemporaryFile>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quillmere::cli {

namespace {

// Written first by encode and checked first by decode, so input in any other form is rejected.
constexpr quint32 kFormatTag = 0x51434c50; // "QCLP"

} // namespace

QByteArray ClipboardKeeper::encode(const platform::ClipboardContents &contents)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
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
    stream >> tag >> count;
    if (tag != kFormatTag)
        return std::nullopt;
    platform::ClipboardContents contents;
    // The loop stops at the first stream error. A count larger than the data present leaves the
    // status not Ok, and the result is then rejected.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        platform::ClipboardFormat format;
        stream >> format.mimeType >> format.data;
        contents.append(format);
    }
    // Trailing bytes after the counted formats also make the input invalid.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return contents;
}

void ClipboardKeeper::handOver(platform::Clipboard &clipboard, platform::Clock &clock, QObject *context,
                               std::function<void(bool)> done)
{
    // Private to this user (QTemporaryFile creates it with mode 0600); gone once the keeper has it.
    auto file = std::make_shared<QTemporaryFile>();
    // Any failure writing the file calls done(false) at once, before a keeper is started.
    if (!file->open() || file->write(encode(clipboard.contents())) < 0 || !file->flush()) {
        done(false);
        return;
    }
    QProcess keeper;
    keeper.setProgram(QCoreApplication::applicationFilePath());
    keeper.setArguments({u"keep-clipboard"_s});
    keeper.setStandardInputFile(file->fileName());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());
    // startDetached lets the keeper outlive this process, so the local QProcess object can go out
    // of scope.
    if (!keeper.startDetached()) {
        done(false);
        return;
    }
    // The keeper taking the clipboard is a change we see; until then this process still serves it.
    auto finished = std::make_shared<bool>(false);
    const auto finish = [file, finished, done](bool handedOver) {
        if (*finished)
            return;
        *finished = true;
        done(handedOver);
    };
    QObject::connect(&clipboard, &platform::Clipboard::changed, context, [finish] { finish(true); });
    clock.runAfter(handOverLimit, context, [finish] { finish(false); });
}

int ClipboardKeeper::serve(platform::Clipboard &clipboard, const platform::ClipboardContents &contents)
{
    // Outlive the terminal the command ran in.
    setsid();
    clipboard.writeContents(contents);
    // The first clipboard change quits the event loop, and exec's return value becomes the
    // keeper's exit status.
    QObject::connect(&clipboard, &platform::Clipboard::changed, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace quillmere::cli
