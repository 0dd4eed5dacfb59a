#include "Selections.h"

#include "Tools.h"
#include "support/EventLoop.h"

#include <QBuffer>
#include <QImage>

namespace quillmere::testing::desktop {

namespace {
QString selectionName(Selection selection)
{
    return selection == Selection::clipboard ? QStringLiteral("clipboard") : QStringLiteral("primary");
}
} // namespace

QByteArray pngImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(0x12, 0x34, 0x56));
    image.setPixel(1, 1, qRgb(0xff, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::optional<QByteArray> readSelection(Selection selection, const QString &format)
{
    const ToolResult read = runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                              selectionName(selection), QStringLiteral("-t"), format});
    if (read.exitCode != 0)
        return std::nullopt;
    return read.output;
}

QStringList selectionTargets(Selection selection)
{
    const QString targets =
        QString::fromLatin1(readSelection(selection, QStringLiteral("TARGETS")).value_or(QByteArray()));
    return targets.split(u'\n', Qt::SkipEmptyParts);
}

SelectionOffer::SelectionOffer(Selection selection, const QString &format, const QByteArray &content)
{
    // -verbose keeps xclip in the foreground, where it can be ended.
    m_xclip.setProcessChannelMode(QProcess::MergedChannels);
    m_xclip.start(QStringLiteral("xclip"),
                  {QStringLiteral("-verbose"), QStringLiteral("-i"), QStringLiteral("-selection"),
                   selectionName(selection), QStringLiteral("-t"), format});
    m_xclip.write(content);
    m_xclip.closeWriteChannel();
    // Its "waiting" line comes before its claim has left its output buffer: the claim counts once
    // the content comes back through the server.
    m_tookSelection =
        runUntil([&] { return m_xclip.state() == QProcess::Running && readSelection(selection, format) == content; });
}

SelectionOffer::~SelectionOffer()
{
    if (m_xclip.state() != QProcess::NotRunning) {
        m_xclip.kill();
        m_xclip.waitForFinished();
    }
}

bool SelectionOffer::isServing() const
{
    return m_tookSelection && m_xclip.state() == QProcess::Running;
}

} // namespace quillmere::testing::desktop
