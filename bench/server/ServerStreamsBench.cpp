// 200 concurrent streams of 2,000 deltas each from quillmere-server's script engine, against a baseline of
// the same client reading the same events as a static file from a plain HTTP server. Both servers run as
// processes of their own, so that their CPU time (from /proc) and peak memory (VmHWM) are theirs alone.
//
//   server_streams_bench --benchmark_counters_tabular=true
//
// The baseline is this program itself started with --serve-static FILE.

#include "rewrite/SseEvents.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kStreams = 200;
constexpr int kDeltasPerStream = 2000;
constexpr auto kKey = "bench-key";

QByteArray eventsOfOneStream()
{
    std::string events;
    for (int i = 0; i < kDeltasPerStream; ++i)
        events += quillmere::server::sse::delta(u" word"_s);
    events += quillmere::server::sse::completed();
    return QByteArray::fromStdString(events);
}

// utime + stime of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakResidentMiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// A server process started for one benchmark; its first output line names the port.
class ServerProcess {
public:
    ServerProcess(const QString &program, const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(30'000))
            line += m_process.readAllStandardOutput();
        static const QRegularExpression listening(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s);
        m_port = listening.match(QString::fromUtf8(line)).captured(1).toInt();
    }
    ~ServerProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(30'000))
            m_process.kill();
    }
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    int m_port = 0;
};

// The client: reads every stream line by line and counts the delta events.
long long readStreams(int port, const std::string &method, const std::string &path)
{
    std::atomic<long long> deltas = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kStreams; ++i) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(60));
            client.set_connection_timeout(std::chrono::seconds(30));
            httplib::Request request;
            request.method = method;
            request.path = path;
            request.headers = {{"Authorization", std::string("Bearer ") + kKey}};
            if (method == "POST")
                request.body = R"({"prompt":"Some text.","stream":true,"action":"proofread"})";
            std::string pending;
            long long count = 0;
            request.content_receiver = [&](const char *data, size_t length, uint64_t, uint64_t) {
                pending.append(data, length);
                size_t start = 0;
                for (size_t newline; (newline = pending.find('\n', start)) != std::string::npos; start = newline + 1) {
                    const std::string_view line(pending.data() + start, newline - start);
                    if (line.rfind("data: ", 0) == 0 && line.find("\"response.output_text.delta\"") != line.npos)
                        ++count;
                }
                pending.erase(0, start);
                return true;
            };
            client.send(request);
            deltas += count;
        });
    }
    for (std::thread &client : clients)
        client.join();
    return deltas;
}

void measure(benchmark::State &state, ServerProcess &server, const std::string &method, const std::string &path)
{
    if (server.port() == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    double cpu = 0;
    long long deltas = 0;
    for (auto _ : state) {
        const double before = cpuSeconds(server.pid());
        deltas += readStreams(server.port(), method, path);
        cpu += cpuSeconds(server.pid()) - before;
    }
    if (deltas != static_cast<long long>(state.iterations()) * kStreams * kDeltasPerStream)
        state.SkipWithError("a stream lost deltas");
    state.counters["deltas"] = static_cast<double>(deltas);
    state.counters["server_cpu_ns_per_delta"] = cpu * 1e9 / static_cast<double>(deltas);
    state.counters["server_peak_rss_MiB"] = peakResidentMiB(server.pid());
}

struct Files {
    QTemporaryDir dir;
    QString fixture = dir.filePath(u"fixture.txt"_s);
    QString events = dir.filePath(u"events.txt"_s);

    Files()
    {
        QFile fixtureFile(fixture);
        fixtureFile.open(QIODevice::WriteOnly);
        fixtureFile.write("repeat " + QByteArray::number(kDeltasPerStream) + " delta  word\ncompleted\n");
        QFile eventsFile(events);
        eventsFile.open(QIODevice::WriteOnly);
        eventsFile.write(eventsOfOneStream());
    }
};

Files &files()
{
    static Files instance;
    return instance;
}

void BM_ScriptEngineStreams(benchmark::State &state)
{
    ServerProcess server(QStringLiteral(QUILLMERE_SERVER_EXECUTABLE),
                         {u"--port"_s, u"0"_s, u"--engine"_s, u"script"_s, u"--fixture"_s, files().fixture,
                          u"--public-key"_s, QString::fromLatin1(kKey), u"--max-requests-per-client"_s, u"256"_s,
                          u"--transcription-engine"_s, u"openai"_s, u"--transcription-base-url"_s,
                          u"http://127.0.0.1:9/v1"_s});
    measure(state, server, "POST", "/functions/v1/rewrite");
}

void BM_StaticFileBaseline(benchmark::State &state)
{
    ServerProcess server(QFile::symLinkTarget(u"/proc/self/exe"_s), {u"--serve-static"_s, files().events});
    measure(state, server, "GET", "/events");
}

BENCHMARK(BM_StaticFileBaseline)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptEngineStreams)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline server: the same HTTP library and thread count, serving the events as a static file.
int serveStatic(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string events((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(256); };
    server.Get("/events", [&events](const httplib::Request &, httplib::Response &response) {
        response.set_content(events, "text/event-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stop, &signal);
        server.stop();
    });
    server.listen_after_bind();
    stopper.join();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--serve-static")
        return serveStatic(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
