// The X11 global hotkeys on the headless desktop's X server, pressed with xdotool as a user
// presses them, and fought over with another X client.

#include "OtherXClient.h"

#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/desktop/Tools.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using namespace quillmere::testing::desktop;
using platform::GlobalHotkeys;
using platform::Hotkey;

namespace {

constexpr std::uint16_t mod4 = 1 << 6;
const Hotkey superW{Qt::MetaModifier, Qt::Key_W};
// Not Super+D: openbox, the test desktop's window manager, holds that one.
const Hotkey superJ{Qt::MetaModifier, Qt::Key_J};
// Pressed after the chords under test: once it arrives, everything typed before it has too.
const Hotkey sentinel{Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_K};
constexpr int sentinelId = 99;

// Counts the key presses the X server sends this process for grabs on the root window, before
// the hotkeys see them: the repeats of a held key among them.
class RootKeyPresses : public QAbstractNativeEventFilter {
public:
    RootKeyPresses() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~RootKeyPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    RootKeyPresses(const RootKeyPresses &) = delete;
    RootKeyPresses &operator=(const RootKeyPresses &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr * /*result*/) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count;
        return false;
    }

    int count = 0;
};

bool setLayout(const QString &layout)
{
    return runTool(u"setxkbmap"_s, {layout}).exitCode == 0;
}

class X11Hotkeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto created = platform::createDesktopServices();
        ASSERT_TRUE(std::holds_alternative<platform::DesktopServices>(created))
            << std::get<QString>(created).toStdString();
        hotkeys = std::move(std::get<platform::DesktopServices>(created).globalHotkeys);
        QObject::connect(hotkeys.get(), &GlobalHotkeys::pressed, hotkeys.get(),
                         [this](int id) { m_fired.push_back(id); });
        ASSERT_EQ(hotkeys->grab(sentinelId, sentinel), GlobalHotkeys::GrabResult::grabbed);
    }

    // The grabs that fired while the chords were typed (xdotool names, as in "super+w").
    std::vector<int> firedWhileTyping(const QStringList &chords)
    {
        return firedWhile([&] { return keyboard::type(chords); });
    }
    // The grabs that fired while the keys went down and up.
    std::vector<int> firedWhile(const std::function<bool()> &keys)
    {
        m_fired.clear();
        EXPECT_TRUE(keys());
        EXPECT_TRUE(keyboard::type({u"ctrl+alt+shift+k"_s}));
        EXPECT_TRUE(quillmere::testing::runUntil([this] {
            return std::count(m_fired.begin(), m_fired.end(), sentinelId) > 0;
        })) << "the sentinel chord did not arrive";
        std::erase(m_fired, sentinelId);
        return m_fired;
    }

    std::unique_ptr<GlobalHotkeys> hotkeys;

private:
    std::vector<int> m_fired;
};

TEST_F(X11Hotkeys, OnlyTheExactChordFiresOncePerPressWhateverTheLockKeys)
{
    ASSERT_EQ(hotkeys->grab(1, superW), GlobalHotkeys::GrabResult::grabbed);
    ASSERT_EQ(hotkeys->grab(2, superJ), GlobalHotkeys::GrabResult::grabbed);
    const struct {
        QStringList chords;
        std::vector<int> fired;
    } cases[] = {
        {{u"super+w"_s}, {1}},
        {{u"super+w"_s, u"super+w"_s}, {1, 1}},
        {{u"super+j"_s}, {2}},
        {{u"super+shift+w"_s, u"ctrl+w"_s, u"alt+w"_s, u"w"_s}, {}},
        {{u"Caps_Lock"_s, u"super+w"_s, u"Caps_Lock"_s}, {1}},
        {{u"Num_Lock"_s, u"super+w"_s, u"Num_Lock"_s}, {1}},
        {{u"Caps_Lock"_s, u"Num_Lock"_s, u"super+j"_s, u"Num_Lock"_s, u"Caps_Lock"_s}, {2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chords.join(u' ').toStdString());
        EXPECT_EQ(firedWhileTyping(c.chords), c.fired);
    }
}

TEST_F(X11Hotkeys, AChordHeldDownFiresOnceUntilReleased)
{
    ASSERT_EQ(hotkeys->grab(1, superW), GlobalHotkeys::GrabResult::grabbed);
    const auto holdThenPressAgain = [] {
        const RootKeyPresses presses;
        // Held until the server has repeated the key a few times.
        return keyboard::pressAndHold(u"super+w"_s) &&
               quillmere::testing::runUntil([&] { return presses.count >= 4; }) && keyboard::release(u"super+w"_s) &&
               keyboard::type({u"super+w"_s});
    };
    EXPECT_EQ(firedWhile(holdThenPressAgain), (std::vector<int>{1, 1}));
}

TEST_F(X11Hotkeys, AChordAnotherClientHoldsIsTakenAndOursAreGivenBack)
{
    OtherXClient other;
    ASSERT_TRUE(other.grab(XK_j, mod4));
    EXPECT_EQ(hotkeys->grab(2, superJ), GlobalHotkeys::GrabResult::taken);
    EXPECT_EQ(firedWhileTyping({u"super+j"_s}), std::vector<int>{});

    other.ungrabAll();
    EXPECT_EQ(hotkeys->grab(2, superJ), GlobalHotkeys::GrabResult::grabbed);
    ASSERT_EQ(hotkeys->grab(1, superW), GlobalHotkeys::GrabResult::grabbed);
    EXPECT_FALSE(other.grab(XK_w, mod4));

    // Released one by one, and all at the end.
    hotkeys->release(2);
    EXPECT_TRUE(other.grab(XK_j, mod4));
    hotkeys.reset();
    EXPECT_TRUE(other.grab(XK_w, mod4));
}

TEST_F(X11Hotkeys, TheChordFollowsItsKeySymbolIntoAnotherLayout)
{
    ASSERT_EQ(hotkeys->grab(1, superW), GlobalHotkeys::GrabResult::grabbed);
    // On a French keyboard "w" is where "z" is on an American one.
    ASSERT_TRUE(setLayout(u"fr"_s));
    OtherXClient other;
    // Grabbed anew once the mapping change has reached this process: then the key is ours.
    EXPECT_TRUE(quillmere::testing::runUntil([&] {
        const bool free = other.grab(XK_w, mod4);
        other.ungrabAll();
        return !free;
    }));
    EXPECT_EQ(firedWhileTyping({u"super+w"_s, u"super+z"_s}), std::vector<int>{1});
    ASSERT_TRUE(setLayout(u"us"_s));
    EXPECT_TRUE(quillmere::testing::runUntil([&] {
        const bool free = other.grab(XK_w, mod4);
        other.ungrabAll();
        return !free;
    }));
    EXPECT_EQ(firedWhileTyping({u"super+w"_s}), std::vector<int>{1});
}

} // namespace
