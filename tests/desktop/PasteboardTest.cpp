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

using namespace Qt::StringLiterals;
using quillmere::testing::runUntil;
using namespace quillmere::testing::desktop;

namespace quillmere::platform {

// Lets gtest print a format in failure messages as its MIME type followed by its bytes, printed as
// a QByteArray.
inline void PrintTo(const PasteboardFormat &format, std::ostream *os)
{
    *os << format.mimeType.toStdString() << ": ";
    PrintTo(format.data, os);
}

namespace {

// A real 4×3 PNG, encoded straight into png through the buffer, so image round trips compare exact
// bytes.
QByteArray pngImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Adds waits on the pasteboard's change count, the only way these tests see another client's copy
// arrive.
class PasteboardTest : public DesktopTest {
protected:
    // Waits until this process has seen another application's copy.
    bool waitForChangeFrom(quint64 count)
    {
        // True once the count differs from count at all; callers that need exactly one step check
        // it afterwards.
        return runUntil([&] { return services.pasteboard->changeCount() != count; });
    }
    // Ends the clipboard's owner and waits until this process has seen it go: until then Qt
    // claims the clipboard with a time older than that change, which the server refuses.
    template <typename Owner> void endAndWaitUntilSeen(std::unique_ptr<Owner> &owner)
    {
        const quint64 before = services.pasteboard->changeCount();
        // Destroying the owner is taken as that client letting go of the clipboard; the next write
        // must come only after the count has moved.
        owner.reset();
        EXPECT_TRUE(waitForChangeFrom(before));
    }
};

// Our own writes must raise the count by exactly one, and synchronously, with no event loop
// between the write and the check.
TEST_F(PasteboardTest, OurWritesCountOnceAndAtOnce)
{
    Pasteboard &pasteboard = *services.pasteboard;
    const struct {
        const char *name;
        std::function<void()> write;
    } writes[] = {
        {"text", [&] { pasteboard.writeString(u"one"_s); }},
        {"transient text", [&] { pasteboard.writeTransientString(u"two"_s); }},
        {"contents",
         [&] {
             pasteboard.writeContents({{u"image/png"_s, pngImage()}});
         }},
        {"clear", [&] { pasteboard.clear(); }},
        {"clear when empty", [&] { pasteboard.clear(); }},
    };
    // Five writes in order, including clearing a pasteboard already cleared, which still counts as
    // one change.
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        const quint64 before = pasteboard.changeCount();
        write.write();
        EXPECT_EQ(pasteboard.changeCount(), before + 1);
    }

    // A later change of the other selection is seen only after every earlier notice: none of
    // those writes may count again then.
    const quint64 afterWrites = pasteboard.changeCount();
    // Another client taking PRIMARY sends a notice that arrives after any notice our writes
    // caused. Once it has been seen, the count must still equal afterWrites, so no echo of our
    // writes is counted again, and the PRIMARY change itself is not counted.
    bool primaryChanged = false;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, &pasteboard,
                     [&] { primaryChanged = true; });
    // The offer holds PRIMARY until the end of the test.
    const SelectionOffer later(Selection::primary, u"UTF8_STRING"_s, "later");
    ASSERT_TRUE(runUntil([&] { return primaryChanged; }));
    EXPECT_EQ(pasteboard.changeCount(), afterWrites);
}

// An outside copy must be read as the pasteboard's string and counted exactly once, however many
// notices it causes.
TEST_F(PasteboardTest, AnotherApplicationsCopyCountsOnce)
{
    const quint64 before = services.pasteboard->changeCount();
    const SelectionOffer copy(Selection::clipboard, u"UTF8_STRING"_s, "theirs");
    ASSERT_TRUE(copy.isServing());
    ASSERT_TRUE(waitForChangeFrom(before));
    EXPECT_EQ(services.pasteboard->string(), u"theirs"_s);
    EXPECT_EQ(services.pasteboard->changeCount(), before + 1);
}

TEST_F(PasteboardTest, GivesAnotherApplicationBackWhatItHad)
{
    const QByteArray png = pngImage();
    const struct {
        const char *name;
        QString target; // as xclip offers it
        QByteArray data;
        PasteboardContents contents;
        std::optional<QString> string;
    } copies[] = {
        {"text", u"UTF8_STRING"_s, "Grüße, 世界", {{u"text/plain"_s, "Grüße, 世界"}}, u"Grüße, 世界"_s},
        {"image", u"image/png"_s, png, {{u"image/png"_s, png}}, std::nullopt},
        {"html", u"text/html"_s, "<p>Hi <b>there</b></p>", {{u"text/html"_s, "<p>Hi <b>there</b></p>"}}, std::nullopt},
    };
    // For each copy, xclip offers one target, and saved contents must map it to the MIME type
    // listed. For example, UTF8_STRING becomes text/plain, and only the text yields a string. Once
    // xclip is gone, writing saved back must offer the same bytes under the same target.
    for (const auto &copy : copies) {
        SCOPED_TRACE(copy.name);
        const quint64 before = services.pasteboard->changeCount();
        auto offer = std::make_unique<SelectionOffer>(Selection::clipboard, copy.target, copy.data);
        ASSERT_TRUE(offer->isServing());
        ASSERT_TRUE(waitForChangeFrom(before));
        const PasteboardContents saved = services.pasteboard->contents();
        EXPECT_EQ(saved, copy.contents);
        EXPECT_EQ(services.pasteboard->string(), copy.string);

        endAndWaitUntilSeen(offer);
        services.pasteboard->writeContents(saved);
        EXPECT_EQ(readSelection(Selection::clipboard, copy.target), copy.data);
    }
}

// GTK offers a copy in many formats; every one that is content must come back byte for byte after
// GTK has exited and we own the clipboard.
TEST_F(PasteboardTest, GivesAGtkApplicationsCopyBackInEveryFormat)
{
    auto editor = openEditor(u"Hello brave world"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    const quint64 before = services.pasteboard->changeCount();
    // The copy is typed into zenity, so GTK, not this process, owns the clipboard.
    ASSERT_TRUE(keyboard::type({u"ctrl+c"_s}));
    ASSERT_TRUE(waitForChangeFrom(before));

    // What GTK offers, less the protocol's targets, a pointer into its own memory, and a legacy
    // encoding of the same text that Qt does not offer.
    const QStringList notContent{
        u"TARGETS"_s,      u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s, u"GTK_TEXT_BUFFER_CONTENTS"_s,
        u"COMPOUND_TEXT"_s};
    QMap<QString, QByteArray> offered;
    for (const QString &target : selectionTargets(Selection::clipboard)) {
        if (!notContent.contains(target))
            offered.insert(target, readSelection(Selection::clipboard, target).value_or("(refused)"));
    }
    // The GTK-private rich-text target must be present, so the round trip covers a format Qt knows
    // nothing of. On failure the message lists every target offered.
    ASSERT_TRUE(offered.contains(u"application/x-gtk-text-buffer-rich-text"_s))
        << offered.keys().join(u' ').toStdString();
    EXPECT_EQ(offered.value(u"UTF8_STRING"_s), "Hello");

    const PasteboardContents saved = services.pasteboard->contents();
    // Waiting for the change first keeps our claim from being refused, as endAndWaitUntilSeen
    // explains.
    endAndWaitUntilSeen(editor); // its copy goes with it
    services.pasteboard->writeContents(saved);
    for (auto format = offered.cbegin(); format != offered.cend(); ++format) {
        SCOPED_TRACE(format.key().toStdString());
        EXPECT_EQ(readSelection(Selection::clipboard, format.key()), format.value());
    }
}

// A custom type carrying a NUL byte checks that binary data is neither cut at a zero nor refused;
// the explicit length keeps all three bytes.
TEST_F(PasteboardTest, OffersEveryFormatWeWrite)
{
    const PasteboardContents contents{{u"text/plain"_s, "plain"},
                                      {u"text/html"_s, "<i>rich</i>"},
                                      {u"image/png"_s, pngImage()},
                                      {u"application/x-quillmere-test"_s, QByteArray("\0\1\2", 3)}};
    services.pasteboard->writeContents(contents);
    const QStringList targets = selectionTargets(Selection::clipboard);
    for (const PasteboardFormat &format : contents) {
        SCOPED_TRACE(format.mimeType.toStdString());
        EXPECT_TRUE(targets.contains(format.mimeType));
        EXPECT_EQ(readSelection(Selection::clipboard, format.mimeType), format.data);
    }
    // The text/plain entry must also be served under X's UTF8_STRING target.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "plain");
    EXPECT_EQ(services.pasteboard->contents(), contents);
}

TEST_F(PasteboardTest, ClearedClipboardHoldsNothing)
{
    services.pasteboard->writeString(u"gone soon"_s);
    services.pasteboard->clear();
    EXPECT_EQ(services.pasteboard->string(), std::nullopt);
    EXPECT_TRUE(services.pasteboard->contents().isEmpty());
    // Only the protocol's own targets are left, and a paste gets no text.
    QStringList targets = selectionTargets(Selection::clipboard);
    // These four protocol targets are answered whatever the clipboard holds; anything left would
    // be content.
    targets.removeIf([](const QString &target) {
        return QStringList{u"TARGETS"_s, u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s}.contains(target);
    });
    EXPECT_EQ(targets, QStringList());
    // A refused read and an empty answer both count as no text here.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or(QByteArray()), QByteArray());
}

TEST_F(PasteboardTest, TransientTextIsMarkedForClipboardManagers)
{
    services.pasteboard->writeTransientString(u"passing through"_s);
    // The marker's MIME type must be listed among the targets and must return the marker bytes,
    // beside the text itself.
    EXPECT_TRUE(selectionTargets(Selection::clipboard).contains(QLatin1StringView(transientMimeType)));
    EXPECT_EQ(readSelection(Selection::clipboard, QLatin1StringView(transientMimeType)), transientMarker);
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "passing through");
}

TEST_F(PasteboardTest, ContentReadIsAnotherApplicationReadingOurData)
{
    int reads = 0;
    // Counts every contentRead the pasteboard emits while the test runs.
    QObject::connect(services.pasteboard.get(), &Pasteboard::contentRead, services.pasteboard.get(), [&] { ++reads; });
    services.pasteboard->writeTransientString(u"result"_s);

    // None of these reads the data: our own reads, the list of formats, the marker alone.
    EXPECT_EQ(services.pasteboard->string(), u"result"_s);
    EXPECT_FALSE(services.pasteboard->contents().isEmpty());
    EXPECT_FALSE(selectionTargets(Selection::clipboard).isEmpty());
    EXPECT_EQ(readSelection(Selection::clipboard, QLatin1StringView(transientMimeType)), transientMarker);

    // Only this read of the text by another client counts. runUntil waits for the first read, and
    // the next check then requires exactly one.
    EXPECT_EQ(readSelection(Selection::clipboard, u"UTF8_STRING"_s), "result");
    ASSERT_TRUE(runUntil([&] { return reads > 0; }));
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace quillmere::platform
