/*
 * Tests that the auth service's state on disk outlives a restart and that the service guards its
 * files. Users, sessions and the signing secret must survive a restart. Startup must be refused
 * for a database whose schema version was set to 99 or for a secret file readable by others. The
 * data directory and its files must end up private whatever modes they had. expectStartRefused
 * constructs AuthService directly on the fixture's data directory, with no HTTP server around it.
 */
#include "AuthFixture.h"

#include "auth/AuthService.h"
#include "net/ServerRuntime.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace Qt::Literals::StringLiterals;

class PersistenceTest : public AuthFixture {
protected:
    // The service on the fixture's data directory, outside any server: its constructor's verdict.
    void expectStartRefused()
    {
        // A runtime only to supply the curl handle and workers that the constructor takes.
        net::ServerRuntime runtime(1);
        EXPECT_THROW(AuthService(baseSettings(), runtime.curl(), runtime.workers(), std::make_shared<ManualClock>()),
                     std::runtime_error);
    }
};

// Returns only the permission bits. If stat fails, the expectation fails and the zeroed struct
// yields 0.
unsigned modeOf(const std::filesystem::path &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(PersistenceTest, UserAndSessionSurviveARestart)
{
    start();
    const QJsonObject session = signIn("mary@example.com");
    const std::string userId = str(session["user"_L1].toObject()["id"_L1]);
    // The access and refresh tokens issued before the restart are used afterwards.
    restart();

    // The generated secret was kept, so the access token still verifies.
    const auto current = getUser(str(session["access_token"_L1]));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->status, 200) << current->body;
    const auto renewed = refresh(str(session["refresh_token"_L1]));
    ASSERT_TRUE(renewed);
    ASSERT_EQ(renewed->status, 200) << renewed->body;
    EXPECT_EQ(str(jsonOf(renewed)["user"_L1].toObject()["id"_L1]), userId);
    // Signing in again with the same address finds the same user, not a new one.
    EXPECT_EQ(str(signIn("mary@example.com")["user"_L1].toObject()["id"_L1]), userId);

    struct stat info {};
    ASSERT_EQ(::stat((dataDir() / "jwt-secret").c_str(), &info), 0);
    // The secret file must be exactly 0600. For the database, only the group and other bits are
    // checked, and they must be zero.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat((dataDir() / "auth.sqlite3").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0U);
}

TEST_F(PersistenceTest, RefusesADatabaseFromANewerServer)
{
    start();
    stop();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir() / "auth.sqlite3").c_str(), &db), SQLITE_OK);
    // Sets the schema version to 99 while the service is stopped, so the next start sees a newer
    // schema.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    expectStartRefused();
}

TEST_F(PersistenceTest, RefusesASecretFileOthersCanRead)
{
    start();
    stop();
    // The secret file is made readable by group and others; startup must then throw.
    ASSERT_EQ(::chmod((dataDir() / "jwt-secret").c_str(), 0644), 0);
    expectStartRefused();
}

// Another local user read e-mail addresses from a write-ahead log left readable by everyone, in a data directory
// that kept the mode it had.
TEST_F(PersistenceTest, KeepsItsFilesPrivateWhateverModesItFinds)
{
    std::filesystem::create_directories(dataDir());
    // The directory and three empty database files are created with open modes before the first
    // start. The server must tighten modes it finds, not only those of files it creates.
    ASSERT_EQ(::chmod(dataDir().c_str(), 0755), 0);
    for (const char *name : {"auth.sqlite3", "auth.sqlite3-wal", "auth.sqlite3-shm"}) {
        std::ofstream(dataDir() / name).flush();
        ASSERT_EQ(::chmod((dataDir() / name).c_str(), 0644), 0);
    }
    start();
    (void)signIn("ada@example.com");

    EXPECT_EQ(modeOf(dataDir()), 0700U);
    // The outbox subdirectory must also be 0700.
    EXPECT_EQ(modeOf(dataDir() / "outbox"), 0700U);
    for (const char *name : {"auth.sqlite3", "auth.sqlite3-wal", "auth.sqlite3-shm", "jwt-secret"})
        EXPECT_EQ(modeOf(dataDir() / name), 0600U) << name;
}

} // namespace
} // namespace quillmere::testing
