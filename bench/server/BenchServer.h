#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <string_view>

namespace quillmere::bench {

// A server process started for one benchmark, its standard error discarded; the first line of its output names
// the port. Its CPU time and memory (load/ProcessStatus.h) are its own.
class BenchServer {
public:
    BenchServer(const QString &program, const QStringList &arguments);
    ~BenchServer();
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    int m_port = 0;
};

// quillmere-server playing `script` with the bench key, and the limits raised for one client opening thousands of
// streams.
class ScriptServer {
public:
    static constexpr const char *kKey = "bench-key";

    explicit ScriptServer(const std::string &script, const QStringList &moreArguments = {});
    [[nodiscard]] BenchServer &server() { return *m_server; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BenchServer> m_server;
};

// Counts the delta events of a server-sent event stream that arrives in pieces of any size.
class DeltaCounter {
public:
    void feed(std::string_view bytes);
    [[nodiscard]] long long deltas() const { return m_deltas; }
    [[nodiscard]] bool completed() const { return m_completed; }

private:
    std::string m_pending;
    long long m_deltas = 0;
    bool m_completed = false;
};

} // namespace quillmere::bench
