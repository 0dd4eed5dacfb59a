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

constexpr quint32 kFormatTag = 0x51434c50; // "QCLP"

} // namespace

QByteArray ClipboardKeeper::encode(const platform::PasteboardContents &contents)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << kFormatTag << quint32(contents.size());
    for (const platform::PasteboardFormat &format : contents)
        stream << format.mimeType << format.data;
    return bytes;
}

std::optional<platform::PasteboardContents> ClipboardKeeper::decode(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 tag = 0;
    quint32 count = 0;
    stream >> tag >> count;
    if (tag != kFormatTag)
        return std::nullopt;
    platform::PasteboardContents contents;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        platform::PasteboardFormat format;
        stream >> format.mimeType >> format.data;
        contents.append(format);
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return contents;
}

void ClipboardKeeper::handOver(platform::Pasteboard &pasteboard, platform::Clock &clock, QObject *context,
                               std::function<void(bool)> done)
{
    // Private to this user (QTemporaryFile creates it with mode 0600); gone once the keeper has it.
    auto file = std::make_shared<QTemporaryFile>();
    if (!file->open() || file->write(encode(pasteboard.contents())) < 0 || !file->flush()) {
        done(false);
        return;
    }
    QProcess keeper;
    keeper.setProgram(QCoreApplication::applicationFilePath());
    keeper.setArguments({u"keep-clipboard"_s});
    keeper.setStandardInputFile(file->fileName());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());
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
    QObject::connect(&pasteboard, &platform::Pasteboard::changed, context, [finish] { finish(true); });
    clock.runAfter(handOverLimit, context, [finish] { finish(false); });
}

int ClipboardKeeper::serve(platform::Pasteboard &pasteboard, const platform::PasteboardContents &contents)
{
    // Outlive the terminal the command ran in.
    setsid();
    pasteboard.writeContents(contents);
    QObject::connect(&pasteboard, &platform::Pasteboard::changed, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace quillmere::cli
