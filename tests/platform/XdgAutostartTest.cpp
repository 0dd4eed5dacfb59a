/*
 * Checks a helper that registers the program to start at login by writing "quillmere.desktop" into
 * a given autostart folder. registerApp writes the whole entry, with the Exec line quoted and
 * escaped as desktop entries require, and reports failures through errorString, which the next
 * success clears. isRegistered reads the file back and treats an entry the user switched off as
 * not registered. unregisterApp removes the file and still succeeds when it is already gone. Each
 * test works under a temporary root whose config/autostart folder does not exist beforehand.
 */
#include "platform/linux/XdgAutostart.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillmere::platform::XdgAutostart;
using namespace Qt::Literals::StringLiterals;

namespace {

class XdgAutostartTest : public ::testing::Test {
protected:
    [[nodiscard]] QString autostart() const { return m_root.filePath(u"config/autostart"_s); }
    [[nodiscard]] QString entryPath() const { return autostart() + u"/quillmere.desktop"_s; }
    [[nodiscard]] QString root() const { return m_root.path(); }

    [[nodiscard]] QString entry() const
    {
        QFile file(entryPath());
        // Empty when the entry cannot be opened, as after unregistering.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_root;
};

TEST_F(XdgAutostartTest, WritesADesktopEntryWhoseExecLineNamesTheExecutableExactly)
{
    // The Exec line as it must appear in the file: quoted where a reserved character appears, '%'
    // doubled, and backslashes doubled once more by the file's own string escaping.
    const struct {
        QString executable;
        QString exec;
    } cases[] = {
        {u"/usr/bin/quillmere"_s, u"/usr/bin/quillmere"_s},
        {u"/opt/My Apps/quill%mere"_s, u"\"/opt/My Apps/quill%%mere\""_s},
        {u"/home/me/100%/quillmere"_s, u"/home/me/100%%/quillmere"_s},
        {u"/tmp/odd\"name$with\\back`tick"_s, u"\"/tmp/odd\\\\\"name\\\\$with\\\\\\\\back\\\\`tick\""_s},
        {u"/home/me/bin~/Quillmere (beta)"_s, u"\"/home/me/bin~/Quillmere (beta)\""_s},
        {u"/home/jürgen/quillmere"_s, u"/home/jürgen/quillmere"_s},
    };
    // In the fourth case, the quote, dollar sign, backslash and backtick each get a backslash
    // inside the quotes, and then every backslash is doubled again, so one backslash in the path
    // becomes four in the file. A space, parentheses or tilde only add the quotes; a percent sign
    // is doubled without quoting; non-ASCII letters pass through unchanged.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.executable.toStdString());
        XdgAutostart item(autostart(), c.executable);
        // One object registers every case in turn, so each call must overwrite the entry written
        // for the previous executable.
        ASSERT_TRUE(item.registerApp()) << item.errorString().toStdString();
        EXPECT_TRUE(item.errorString().isEmpty());
        EXPECT_TRUE(item.isRegistered());
        // The whole file is compared, so any change to the order or set of keys breaks this test.
        EXPECT_EQ(entry(), u"[Desktop Entry]\n"
                           u"Type=Application\n"
                           u"Name=Quillmere\n"
                           u"Exec="_s +
                               c.exec +
                               u" --background\n"
                               u"Terminal=false\n"
                               u"X-GNOME-Autostart-enabled=true\n"_s);
    }
}

TEST_F(XdgAutostartTest, RefusesAnExecutablePathAnEntryCannotHold)
{
    // An '=' in the path and an empty path are both refused and leave no file behind.
    for (const QString &executable : {u"/opt/a=b/quillmere"_s, QString()}) {
        SCOPED_TRACE(executable.toStdString());
        XdgAutostart item(autostart(), executable);
        EXPECT_FALSE(item.registerApp());
        EXPECT_FALSE(item.errorString().isEmpty());
        EXPECT_FALSE(QFile::exists(entryPath()));
    }
}

TEST_F(XdgAutostartTest, UnregisteringRemovesTheEntryAndAMissingEntryIsFine)
{
    XdgAutostart item(autostart(), u"/usr/bin/quillmere"_s);
    ASSERT_TRUE(item.registerApp());
    EXPECT_TRUE(item.unregisterApp());
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(item.isRegistered());
    // A second unregister finds no file and must still succeed with no error.
    EXPECT_TRUE(item.unregisterApp());
    EXPECT_TRUE(item.errorString().isEmpty());
}

TEST_F(XdgAutostartTest, AnEntryTheUserSwitchedOffIsNotRegisteredUntilRegisteredAgain)
{
    XdgAutostart item(autostart(), u"/usr/bin/quillmere"_s);
    for (const char *switchedOff : {"X-GNOME-Autostart-enabled=false", "Hidden=true"}) {
        SCOPED_TRACE(switchedOff);
        ASSERT_TRUE(item.registerApp());
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The other group's Hidden=false must not count. The key that switches the entry off comes
        // in a second "[Desktop Entry]" group placed after it.
        file.write(QByteArray("[Desktop Action other]\nHidden=false\n[Desktop Entry]\n") + switchedOff + '\n');
        file.close();
        EXPECT_FALSE(item.isRegistered());

        // Registering again rewrites the file without the appended lines, so the next round of the
        // loop starts from a clean entry.
        ASSERT_TRUE(item.registerApp());
        EXPECT_TRUE(item.isRegistered());
    }
}

TEST_F(XdgAutostartTest, AFolderThatCannotBeCreatedIsAClearFailure)
{
    // A plain file named "config" makes it impossible to create config/autostart beneath it.
    QFile blocker(root() + u"/config"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    XdgAutostart item(autostart(), u"/usr/bin/quillmere"_s);

    EXPECT_FALSE(item.registerApp());
    // The message must name the folder that failed, in native separators.
    EXPECT_TRUE(item.errorString().contains(QDir::toNativeSeparators(autostart()))) << item.errorString().toStdString();
    EXPECT_FALSE(item.isRegistered());

    // The failure is cleared by the next success.
    blocker.remove();
    EXPECT_TRUE(item.registerApp());
    EXPECT_TRUE(item.errorString().isEmpty());
}

TEST(XdgAutostartDefaults, LiveInTheUsersConfigFolder)
{
    // Compared with XDG_CONFIG_HOME as read from the test's own environment.
    EXPECT_EQ(XdgAutostart::defaultAutostartDirectory(),
              QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + u"/autostart"_s);
}

} // namespace
