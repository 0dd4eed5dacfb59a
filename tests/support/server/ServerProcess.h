#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quillmere::testing {

inline constexpr const char *kTestKey = "test-public-key";

// The real quillmere-server executable on a free loopback port. Stops it (SIGTERM) when destroyed.
class ServerProcess {
public:
    struct Script {
        QString fixture; // the text of the script engine's fixture
    };

    enum class Key {
        test,     // --public-key kTestKey
        standard, // no --public-key: the built-in default
    };

    // `arguments` come after "--port 0" and the key.
    explicit ServerProcess(const QStringList &arguments, const QProcessEnvironment &environment = cleanEnvironment(),
                           Key key = Key::test);
    // The script engine playing this fixture.
    explicit ServerProcess(const Script &script, const QStringList &moreArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    // SIGTERM, then the exit code (-1 when it did not exit in time or crashed).
    int stop();
    // Everything the server wrote to standard error so far.
    [[nodiscard]] QString log();

    // The environment without any QUILLMERE_* setting of the developer's shell.
    static QProcessEnvironment cleanEnvironment();

private:
    ServerProcess(QStringList arguments, const QProcessEnvironment &environment, Key key, const QString *fixture);

    QTemporaryDir m_dir; // the fixture and the server's standard error
    QProcess m_process;
    int m_port = 0;
};

} // namespace quillmere::testing
