// The X11 clipboard against other X clients: xclip, which holds or reads one format at a time,
// and a GTK text window, which offers its copies in many.

#include "DesktopTest.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using quillmere::testing::runUntil;
using namespace quillmere::testing::desktop;

namespace quillmere::platform {

// Lets gtest print a ClipboardFormat in failure messages as its MIME type followed by its data.
inline void PrintTo(const ClipboardFormat &format, std::ostream *os)
{
    *os << format.mimeType.toStdString() << ": ";
    PrintTo(format.data, os);
}

namespace {

QByteArray pngImage()
{
    // A small solid image encoded to PNG in memory gives binary clipboard content with no file on
    // disk.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Tests this process's Clipboard service against other X clients; the helpers turn the notices of
// other clients' changes into waits.
class ClipboardTest : public DesktopTest {
protected:
    // Waits until this process has seen another application's copy.
    bool waitForChangeFrom(quint64 count)
    {
        // True once the change count differs from the one taken before the other client acted.
        return runUntil([&] { return services.clipboard->changeCount() != count; });
    }
    // Ends the clipboard's owner and waits until this process has seen it go: until then Qt
    // claims the clipboard with a time older than that change, which the server refuses.
    template <typename Owner> void endAndWaitUntilSeen(std::unique_ptr<Owner> &owner)
    {
        // The count is read before the owner ends, so the wait recognises the notice of its
        // departure.
        const quint64 before = services.clipboard->changeCount();
        owner.reset();
        EXPECT_TRUE(waitForChangeFrom(before));
    }
};

// Each write must raise the count by exactly one at once, with no event loop run in between; this
// includes a clear of an already empty clipboard.
TEST_F(ClipboardTest, OurWritesCountOnceAndAtOnce)
{
    Clipboard &clipboard = *services.clipboard;
    const struct {
        const char *name;
        std::function<void()> write;
    } writes[] = {
        {"text", [&] { clipboard.writeString(u"one"_s); }},
        {"transient text", [&] { clipboard.writeTransientString(u"two"_s); }},
        {"contents",
         [&] {
             clipboard.writeContents({{u"image/png"_s, pngImage()}});
         }},
        {"clear", [&] { clipboard.clear(); }},
        {"clear when empty", [&] { clipboard.clear(); }},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        const quint64 before = clipboard.changeCount();
        write.write();
        EXPECT_EQ(clipboard.changeCount(), before + 1);
    }

    // A later change of the other selection is seen only after every earlier notice: none of
    // those writes may count again then.
    const quint64 afterWrites = clipboard.changeCount();
    bool primaryChanged = false;
    // The clipboard is the connection's context object, so the lambda is disconnected if the
    // clipboard is destroyed.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, &clipboard,
                     [&] { primaryChanged = true; });
    const SelectionOffer later(Selection::primary, u"UTF8_STRING"_s, "later");
    ASSERT_TRUE(runUntil([&] { return primaryChanged; }));
    // By the time Qt reports the PRIMARY change, the earlier writes' notices have been seen, and
    // the count must still be its value right after the writes.
    EXPECT_EQ(clipboard.changeCount(), afterWrites);
}

TEST_F(ClipboardTest, AnotherApplicationsCopyCountsOnce)
{
    const quint64 before = services.clipboard->changeCount();
    const SelectionOffer copy(Selection::clipboard, u"UTF8_STRING"_s, "theirs");
    ASSERT_TRUE(copy.isServing());
    ASSERT_TRUE(waitForChangeFrom(before));
    EXPECT_EQ(services.clipboard->string(), u"theirs"_s);
    // Seeing another client's copy must raise the count by exactly one.
    EXPECT_EQ(services.clipboard->changeCount(), before + 1);
}

// Each row pairs what xclip offers with what contents() must report: UTF8_STRING text appears as
// text/plain, and string() gives text only for the text row.
TEST_F(ClipboardTest, GivesAnotherApplicationBackWhatItHad)
{
    const QByteArray png = pngImage();
    const struct {
        const char *name;
        QString target; // as xclip offers it
        QByteArray data;
        ClipboardContents contents;
        std::optional<QString> string;
    } copies[] = {
        {"text", u"UTF8_STRING"_s, "Grüße, 世界", {{u"text/plain"_s, "Grüße, 世界"}}, u"Grüße, 世界"_s},
        {"image", u"image/png"_s, png, {{u"image/png"_s, png}}, std::nullopt},
        {"html", u"text/html"_s, "<p>Hi <b>there</b></p>", {{u"text/html"_s, "<p>Hi <b>there</b></p>"}}, std::nullopt},
    };
    for (const auto &copy : copies) {
        SCOPED_TRACE(copy.name);
        const quint64 before = services.clipboard->changeCount();
        // Held through a unique_ptr so the offer can be ended before the saved contents are
        // written.
        auto offer = std::make_unique<SelectionOffer>(Selection::clipboard, copy.target, copy.data);
        ASSERT_TRUE(offer->isServing());
        ASSERT_TRUE(waitForChangeFrom(before));
        const ClipboardContents saved = services.clipboard->contents();
        EXPECT_EQ(saved, copy.contents);
        EXPECT_EQ(services.clipboard->string(), copy.string);

        endAndWaitUntilSeen(offer);
        services.clipboard->writeContents(saved);
        // Once the owner has gone, the saved contents written back must read as the bytes xclip
        // offered, under xclip's own target.
        EXPECT_EQ(readSelection(Selection::clipboard, copy.target), copy.data);
    }
}

TEST_F(ClipboardTest, GivesAGtkApplicationsCopyBackInEveryFormat)
{
    auto editor = openEditor(u"Hello brave world"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    const quint64 before = services.clipboard->changeCount();
    ASSERT_TRUE(keyboard::type({u"ctrl+c"_s}));
    ASSERT_TRUE(waitForChangeFrom(before));

    // What GTK offers, less the protocol's targets, a pointer into its own memory, and a legacy
    // encoding of the same text that Qt does not offer.
    const QStringList notContent{
        u"TARGETS"_s,      u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s, u"GTK_TEXT_BUFFER_CONTENTS"_s,
        u"COMPOUND_TEXT"_s};
    // Reads back every target not listed above; a refused read is stored as "(refused)" so it is
    // still compared later.
    QMap<QString, QByteArray> offered;
    for (const QString &target : selectionTargets(Selection::clipboard)) {
        if (!notContent.contains(target))
            offered.insert(target, readSelection(Selection::clipboard, target).value_or("(refused)"));
    }
    // On failure the message lists the targets actually offered.
    ASSERT_TRUE(offered.contains(u"application/x-gtk-text-buffer-rich-text"_s))
        << offered.keys().join(u' ').toStdString();
    EXPECT_EQ(offered.value(u"UTF8_STRING"_s), "Hello");

    const ClipboardContents saved = services.clipboard->contents();
    endAndWaitUntilSeen(editor); // its copy goes with it
    services.clipboard->writeContents(saved);
    // Each format GTK offered must come back identical once this process serves the saved copy.
    for (auto format = offered.cbegin(); format != offered.cend(); ++format) {
        SCOPED_TRACE(format.key().toStdString());
        EXPECT_EQ(readSelection(Selection::clipboard, format.key()), format.value());
    }
}

TEST_F(ClipboardTest, OffersEveryFormatWeWrite)
{
    // The last format holds three bytes starting with a zero; the explicit length keeps that zero
    // byte.
    const ClipboardContents contents{{u"text/plain"_s, "plain"},
                                     {u"text/html"_s, "<i>rich</i>"},
                                     {u"image/png"_s, pngImage()},
                                     {u"application/x-quillmere-test"_s, QByteArray("\0\1\2", 3)}};
    services.clipboard->writeContents(contents);
    const QStringList targets = selectionTargets(Selection::clipboard);
    for (const ClipboardFormat &format : contents) {
        SCOPED_TRACE(format.mimeType.toStdString());
        EXPECT_TRUE(targets.contains(format.mimeType));
        EXPECT_EQ(readSelection(Selection::clipboard, format.mimeType), format.data);
    }
    // text/plain is also served under the X11 target UTF8_STRING.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "plain");
    EXPECT_EQ(services.clipboard->contents(), contents);
}

TEST_F(ClipboardTest, ClearedClipboardHoldsNothing)
{
    services.clipboard->writeString(u"gone soon"_s);
    services.clipboard->clear();
    EXPECT_EQ(services.clipboard->string(), std::nullopt);
    EXPECT_TRUE(services.clipboard->contents().isEmpty());
    // Only the protocol's own targets are left, and a paste gets no text.
    QStringList targets = selectionTargets(Selection::clipboard);
    // Removes the protocol's own targets, so any content target left fails the comparison.
    targets.removeIf([](const QString &target) {
        return QStringList{u"TARGETS"_s, u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s}.contains(target);
    });
    EXPECT_EQ(targets, QStringList());
    // An empty read and a refused read both count as no text.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or(QByteArray()), QByteArray());
}

TEST_F(ClipboardTest, TransientTextIsMarkedForClipboardManagers)
{
    services.clipboard->writeTransientString(u"passing through"_s);
    // The marker target is offered beside the text, and reading it gives the marker bytes.
    EXPECT_TRUE(selectionTargets(Selection::clipboard).contains(QLatin1StringView(transientMimeType)));
    EXPECT_EQ(readSelection(Selection::clipboard, QLatin1StringView(transientMimeType)), transientMarker);
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "passing through");
}

TEST_F(ClipboardTest, KnowsWhoServesItAndWhetherAClipboardManagerWouldKeepIt)
{
    Clipboard &clipboard = *services.clipboard;
    clipboard.writeString(u"ours"_s);
    EXPECT_TRUE(clipboard.ownsContents());
    auto theirs = std::make_unique<SelectionOffer>(Selection::clipboard, u"UTF8_STRING"_s, "theirs");
    ASSERT_TRUE(theirs->isServing());
    // Ownership passes to the other client once this process has seen its claim.
    EXPECT_TRUE(runUntil([&] { return !clipboard.ownsContents(); }));
    endAndWaitUntilSeen(theirs);
    // Ownership does not come back when the other client ends.
    EXPECT_FALSE(clipboard.ownsContents());

    // With no clipboard manager running, nothing keeps the contents once their owner ends;
    // starting one turns the answer true, and stopping it turns it false again.
    EXPECT_FALSE(clipboard.keepsContentsAfterOwnerEnds());
    auto manager = std::make_unique<ClipboardManager>();
    ASSERT_TRUE(manager->isRunning());
    EXPECT_TRUE(clipboard.keepsContentsAfterOwnerEnds());
    manager.reset();
    EXPECT_FALSE(clipboard.keepsContentsAfterOwnerEnds());
}

TEST_F(ClipboardTest, ContentReadIsAnotherApplicationReadingOurData)
{
    int reads = 0;
    // Counts contentRead emissions, with the clipboard itself as the connection's context.
    QObject::connect(services.clipboard.get(), &Clipboard::contentRead, services.clipboard.get(), [&] { ++reads; });
    services.clipboard->writeTransientString(u"result"_s);

    // None of these reads the data: our own reads, the list of formats, the marker alone.
    EXPECT_EQ(services.clipboard->string(), u"result"_s);
    EXPECT_FALSE(services.clipboard->contents().isEmpty());
    EXPECT_FALSE(selectionTargets(Selection::clipboard).isEmpty());
    EXPECT_EQ(readSelection(Selection::clipboard, QLatin1StringView(transientMimeType)), transientMarker);

    // A read by another process is the one that counts, and it must count once.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "result");
    ASSERT_TRUE(runUntil([&] { return reads > 0; }));
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace quillmere::platform
