// A writer killed at arbitrary moments must never leave a half-written preferences file behind.

#include "platform/linux/FilePreferences.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using quillmere::platform::FilePreferences;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVersion = u"version"_s;
const QString kBlob = u"blob"_s;

// Large enough that writing it takes a while, and tied to the version so a mix of two is visible.
QByteArray blobFor(qint64 version)
{
    QByteArray blob(512 * 1024, char('a' + version % 26));
    blob.prepend(QByteArray::number(version) + ':');
    return blob;
}

// The child: loads the file, then saves ever newer versions and reports each one on `report`.
[[noreturn]] void writeForever(const QString &path, int report)
{
    FilePreferences prefs(path);
    qint64 version = prefs.integer(kVersion);
    // Bounded, so a child whose parent died does not run forever.
    for (int i = 0; i < 100000; ++i) {
        ++version;
        prefs.setValue(kBlob, blobFor(version));
        prefs.setValue(kVersion, version);
        if (!prefs.flush())
            _exit(2);
        if (::write(report, &version, sizeof version) != sizeof version)
            _exit(3);
    }
    _exit(0);
}

// Kills and reaps the child whatever happens to the test.
class Child {
public:
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { kill(); }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Freezes the child where it is, so the test can see what it was doing at that moment.
    void stop()
    {
        ::kill(m_pid, SIGSTOP);
        ::waitpid(m_pid, nullptr, WUNTRACED);
    }

    // Whether the child holds a file of `folder` open: after loading, that is a save in progress.
    [[nodiscard]] bool hasFileOpenIn(const QString &folder) const
    {
        const QDir fds(u"/proc/%1/fd"_s.arg(m_pid));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget().startsWith(folder + u'/'))
                return true;
        }
        return false;
    }

    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

// The next version the child reports as saved, or 0 when none comes within `timeoutMs`.
qint64 nextReport(int fd, int timeoutMs)
{
    pollfd ready{fd, POLLIN, 0};
    qint64 version = 0;
    if (::poll(&ready, 1, timeoutMs) <= 0 || ::read(fd, &version, sizeof version) != sizeof version)
        return 0;
    return version;
}

// The last of the reports still waiting in the pipe, else `previous`.
qint64 lastReport(int fd, qint64 previous)
{
    for (qint64 version = nextReport(fd, 0); version != 0; version = nextReport(fd, 0))
        previous = version;
    return previous;
}

TEST(FilePreferencesCrash, AWriterKilledMidwayLeavesOneCompleteVersion)
{
    QTemporaryDir root;
    const QString folder = QDir(root.path()).canonicalPath();
    const QString path = folder + u"/preferences.json"_s;
    // A few dozen kills, and more if too few of them caught the writer with the file open.
    constexpr int kMinimumKills = 24;
    constexpr int kMaximumKills = 300;
    constexpr int kWantedMidWrite = 3;
    qint64 savedBefore = 0;
    int killedMidWrite = 0;

    for (int round = 0; round < kMaximumKills && (round < kMinimumKills || killedMidWrite < kWantedMidWrite); ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            ::close(pipeFds[0]);
            writeForever(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        Child child(pid);

        // One whole save, timed, then a kill somewhere within the next one. The moment is chosen,
        // not waited for: the golden-ratio sequence spreads the moments evenly over a save.
        ASSERT_GT(nextReport(pipeFds[0], 30000), savedBefore) << "the writer never saved";
        QElapsedTimer saving;
        saving.start();
        qint64 reported = nextReport(pipeFds[0], 30000);
        ASSERT_GT(reported, 0) << "the writer stopped saving";
        const double phase = std::fmod(round * 0.6180339887, 1.0);
        std::this_thread::sleep_for(std::chrono::nanoseconds(qint64(phase * double(saving.nsecsElapsed()))));
        child.stop();
        killedMidWrite += child.hasFileOpenIn(folder) ? 1 : 0;
        child.kill();
        reported = lastReport(pipeFds[0], reported);
        ::close(pipeFds[0]);

        FilePreferences reloaded(path);
        const qint64 version = reloaded.integer(kVersion);
        // Every reported save is on disk, and at most the one in flight came after it.
        EXPECT_GE(version, reported);
        EXPECT_LE(version, reported + 1);
        EXPECT_EQ(reloaded.data(kBlob), blobFor(version));
        savedBefore = version;
        if (::testing::Test::HasFailure())
            return;
    }
    // Otherwise the test would not have tested an interrupted save at all.
    EXPECT_GE(killedMidWrite, kWantedMidWrite);
}

} // namespace
