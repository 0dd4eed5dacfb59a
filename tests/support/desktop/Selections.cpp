/*
 * Reads and offers X selections the way another client would, through xclip run by runTool, and
 * checks selection ownership directly over an xcb connection. ClipboardManager takes a snapshot of
 * the desktop-wide X resources and key repeat before it starts the settings daemon, and puts both
 * back in its destructor. SelectionOffer runs xclip with the content and waits until readSelection
 * returns the same bytes, because that shows the claim reached the server. Each constructor
 * records whether its claim came within runUntil's wait. isRunning and isServing combine that
 * record with the process still running.
 */
#include "Selections.h"

#include "Tools.h"
#include "support/EventLoop.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace quillmere::testing::desktop {

namespace {
// Maps to xclip's -selection names; every value other than clipboard gives primary.
QString selectionName(Selection selection)
{
    return selection == Selection::clipboard ? QStringLiteral("clipboard") : QStringLiteral("primary");
}
} // namespace

QByteArray pngImage()
{
    // A 4×3 image in one fill colour with one pixel set apart from it.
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
    // xclip -o prints the selection converted to the -t target. A nonzero exit, when there is no
    // owner or the owner refuses the target, gives nullopt, so empty content stays distinct from
    // none.
    const ToolResult read = runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                              selectionName(selection), QStringLiteral("-t"), format});
    if (read.exitCode != 0)
        return std::nullopt;
    return read.output;
}

QStringList selectionTargets(Selection selection)
{
    // Missing content becomes an empty byte array through value_or, so a selection with no owner
    // yields an empty list, the same as an owner offering no targets.
    const QString targets =
        QString::fromLatin1(readSelection(selection, QStringLiteral("TARGETS")).value_or(QByteArray()));
    return targets.split(u'\n', Qt::SkipEmptyParts);
}

bool selectionHasOwner(const QByteArray &name)
{
    // A connection of its own on the default display, made for each call. A null atom reply skips
    // the owner query and counts as unowned. Replies are malloc'd by xcb, hence std::free.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr),
        &std::free);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        atom != nullptr
            ? xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr)
            : nullptr,
        &std::free);
    const bool owned = owner != nullptr && owner->owner != XCB_NONE;
    xcb_disconnect(connection);
    return owned;
}

ClipboardManager::ClipboardManager()
{
    // Taken before the daemon starts, so the destructor can restore what was there.
    m_resources = runTool(QStringLiteral("xrdb"), {QStringLiteral("-query")}).output;
    // For example, "auto repeat delay:  500    repeat rate:  30" captures "500" and "30", which
    // are later passed as `xset r rate 500 30`.
    const QRegularExpression repeat(QStringLiteral(R"(auto repeat delay:\s+(\d+)\s+repeat rate:\s+(\d+))"));
    const QRegularExpressionMatch keyboard =
        repeat.match(QString::fromLatin1(runTool(QStringLiteral("xset"), {QStringLiteral("q")}).output));
    if (keyboard.hasMatch())
        m_keyRepeat = {keyboard.captured(1), keyboard.captured(2)};
    // It says much about the parts of Xfce it does not find here.
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start(QStringLiteral("xfsettingsd"), QStringList());
    // True only once the daemon runs and owns CLIPBOARD_MANAGER within runUntil's wait. A false
    // here keeps isRunning false for the object's whole life.
    m_tookSelection = runUntil([&] {
        return m_daemon.state() == QProcess::Running && selectionHasOwner(QByteArrayLiteral("CLIPBOARD_MANAGER"));
    });
}

ClipboardManager::~ClipboardManager()
{
    // SIGTERM first, then kill when the process has not ended within waitForFinished's default
    // wait.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished()) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
    // An empty snapshot means there were no resources, so -remove clears whatever the daemon
    // loaded. Otherwise the saved text is loaded as it was, without the C preprocessor.
    if (m_resources.isEmpty()) {
        runTool(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
    } else {
        // The folder lives until the end of this block, so the file still exists while xrdb reads
        // it.
        QTemporaryDir folder;
        runTool(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-load"),
                                         writeFile(folder, QStringLiteral("resources"), m_resources)});
    }
    // Restored only when the earlier xset output matched and gave both values.
    if (!m_keyRepeat.isEmpty())
        runTool(QStringLiteral("xset"), QStringList{QStringLiteral("r"), QStringLiteral("rate")} + m_keyRepeat);
}

bool ClipboardManager::isRunning() const
{
    // Ownership is checked again on each call, so a daemon that lost the selection reads as not
    // running.
    return m_tookSelection && m_daemon.state() == QProcess::Running &&
           selectionHasOwner(QByteArrayLiteral("CLIPBOARD_MANAGER"));
}

SelectionOffer::SelectionOffer(Selection selection, const QString &format, const QByteArray &content)
{
    // -verbose keeps xclip in the foreground, where it can be ended.
    m_xclip.setProcessChannelMode(QProcess::MergedChannels);
    m_xclip.start(QStringLiteral("xclip"),
                  {QStringLiteral("-verbose"), QStringLiteral("-i"), QStringLiteral("-selection"),
                   selectionName(selection), QStringLiteral("-t"), format});
    // Closing the write channel ends xclip's input. The whole content is then available before the
    // check below compares it.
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
        // Killed without a SIGTERM step, then reaped before the QProcess goes away.
        m_xclip.kill();
        m_xclip.waitForFinished();
    }
}

bool SelectionOffer::isServing() const
{
    // A running xclip stands for still holding the selection, because it keeps serving until
    // another client takes it.
    return m_tookSelection && m_xclip.state() == QProcess::Running;
}

} // namespace quillmere::testing::desktop
