// Starts the real `quillmere` executable the way a user's session would, on the offscreen
// platform with its own configuration directory and no session bus, and stops it with SIGTERM.

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each test gets a fresh temporary HOME with the configuration under it, so one test's preferences
// never reach another; TearDown kills a process a test left running.
class AppLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Info logging of the app's categories is needed because launch waits for the "store
        // loaded" line and tests read figures from it.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quillmere.*.info=true"));
        // A bus nobody listens on: never the session's own, where a real Quillmere may run.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + m_home.path() + QStringLiteral("/no-bus"));
        m_process.setProcessEnvironment(env);
        // Merged channels put stderr, where Qt writes log messages by default, into the stream
        // readAll reads.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }

    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    [[nodiscard]] QString configDir() const { return m_home.path() + QStringLiteral("/config"); }

    // Starts the application and waits until its store has loaded.
    void launch(const QStringList &arguments = {})
    {
        m_process.start(QStringLiteral(QUILLMERE_APP_PATH), arguments);
        ASSERT_TRUE(m_process.waitForStarted(10000));
        QByteArray output;
        // Output arrives in chunks, so reading goes on until the marker appears; each wait allows
        // 20 s and a failure prints everything seen so far.
        while (!output.contains("store loaded")) {
            ASSERT_TRUE(m_process.waitForReadyRead(20000)) << output.toStdString();
            output += m_process.readAll();
        }
        m_output = output;
    }

    void terminate()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        ASSERT_TRUE(m_process.waitForFinished(20000));
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_process.exitCode(), 0) << m_process.readAll().toStdString();
    }

    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_output;
};

TEST_F(AppLaunch, FirstStartLoadsTheBuiltInToolsAndSavesItsPreferencesOnQuit)
{
    launch();
    EXPECT_TRUE(m_output.contains("1 groups, 12 enabled tiles, 0 custom prompts")) << m_output.toStdString();
    terminate();

    QFile file(configDir() + QStringLiteral("/quillmere/preferences.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    // toBool(true) makes a missing key read as true, so the check passes only if the file holds an
    // explicit false.
    EXPECT_EQ(saved.value(QStringLiteral("onboardingCompleted")).toBool(true), false);
    EXPECT_TRUE(saved.contains(QStringLiteral("lastAppVersion")));
    EXPECT_TRUE(saved.contains(QStringLiteral("seenDefaultActions")));
    // The built-in tiles stay in memory until the user changes them.
    EXPECT_FALSE(saved.contains(QStringLiteral("tileGroups")));
}

TEST_F(AppLaunch, ACorruptPreferencesFileIsKeptAsideAndTheApplicationStillStarts)
{
    QDir().mkpath(configDir() + QStringLiteral("/quillmere"));
    QFile file(configDir() + QStringLiteral("/quillmere/preferences.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A truncated JSON object that cannot parse; the test later checks that these exact bytes
    // survive in the one aside file.
    file.write("{\"tileGroups\": {\"$data\": ");
    file.close();

    launch();
    terminate();

    // The aside name carries a suffix after "corrupt-", so a wildcard finds it, and exactly one
    // must exist.
    const QStringList asides = QDir(configDir() + QStringLiteral("/quillmere"))
                                   .entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
    ASSERT_EQ(asides.size(), 1);
    QFile aside(configDir() + QStringLiteral("/quillmere/") + asides.first());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{\"tileGroups\": {\"$data\": "));
}

TEST_F(AppLaunch, WithoutASessionBusItStillRunsAndSaysWhatIsMissing)
{
    launch({QStringLiteral("--background")});
    QByteArray output = m_output;
    // m_output already holds everything up to "store loaded"; reading continues from there in case
    // the bus message comes later.
    while (!output.contains("No D-Bus session bus")) {
        ASSERT_TRUE(m_process.waitForReadyRead(20000)) << output.toStdString();
        output += m_process.readAll();
    }
    EXPECT_TRUE(output.contains("runs without handing later launches over")) << output.toStdString();
    terminate();
}

TEST_F(AppLaunch, AWrongOptionIsRefusedWithTheUsage)
{
    m_process.start(QStringLiteral(QUILLMERE_APP_PATH), {QStringLiteral("--backgrund")});
    ASSERT_TRUE(m_process.waitForFinished(20000));
    // An unknown option ends the process with code 2 before any store loads, so launch, which
    // waits for the store, cannot be used here.
    EXPECT_EQ(m_process.exitCode(), 2);
    const QByteArray output = m_process.readAll();
    EXPECT_TRUE(output.contains("backgrund")) << output.toStdString();
    EXPECT_TRUE(output.contains("Usage: quillmere")) << output.toStdString();
}

} // namespace
