// 200 concurrent streams of 2,000 deltas each from quillmere-server's script engine, against a baseline of
// the same client reading the same events as a static file from the same HTTP core. Both servers run as
// processes of their own, so that their CPU time (from /proc) and peak memory (VmHWM) are theirs alone.
//
//   server_streams_bench --benchmark_counters_tabular=true
//
// The baseline is this program itself started with --serve-static FILE.

#include "BenchServer.h"

#include "load/ProcessStatus.h"
#include "net/HttpServer.h"
#include "net/ServerRuntime.h"
#include "rewrite/SseEvents.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/asio/signal_set.hpp>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

using namespace Qt::Literals::StringLiterals;
using quillmere::bench::BenchServer;
using quillmere::testing::processStatus;

// Each iteration opens this many streams at once; with kDeltasPerStream that is 200 × 2,000 =
// 400,000 deltas per iteration, the figure measure checks against.
constexpr int kStreams = 200;
constexpr int kDeltasPerStream = 2000;

// Builds the baseline's file body: 2,000 delta events and then one completed event, all formatted
// by the sse helpers.
QByteArray eventsOfOneStream()
{
    std::string events;
    for (int i = 0; i < kDeltasPerStream; ++i)
        events += quillmere::server::sse::delta(u" word"_s);
    events += quillmere::server::sse::completed();
    return QByteArray::fromStdString(events);
}

// The client: reads every stream line by line and counts the delta events.
long long readStreams(int port, const std::string &method, const std::string &path)
{
    // This is atomic because every client thread adds its own count. It is read only after all
    // threads have been joined.
    std::atomic<long long> deltas = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kStreams; ++i) {
        // The lambda captures deltas, port, method and path by reference. They outlive the threads
        // because every thread is joined before readStreams returns.
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(60));
            client.set_connection_timeout(std::chrono::seconds(30));
            httplib::Request request;
            request.method = method;
            request.path = path;
            request.headers = {{"Authorization", std::string("Bearer ") + quillmere::bench::ScriptServer::kKey}};
            // Only the POST request to the script engine carries a JSON body. The GET baseline
            // sends the same header and no body.
            if (method == "POST")
                request.body = R"({"prompt":"Some text.","stream":true,"action":"proofread"})";
            quillmere::bench::DeltaCounter counter;
            // Each chunk is handed to the counter as it arrives instead of buffering the whole
            // response. Returning true keeps the transfer going.
            request.content_receiver = [&counter](const char *data, size_t length, uint64_t, uint64_t) {
                counter.feed({data, length});
                return true;
            };
            // The result of send is not inspected. A failed or cut request shows up only as
            // missing deltas, which measure turns into an error.
            client.send(request);
            deltas += counter.deltas();
        });
    }
    for (std::thread &client : clients)
        client.join();
    return deltas;
}

void measure(benchmark::State &state, BenchServer &server, const std::string &method, const std::string &path)
{
    // Port 0 is taken to mean the server process never started listening, so no iteration runs.
    if (server.port() == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    double cpu = 0;
    long long deltas = 0;
    for (auto _ : state) {
        // CPU seconds are read from the server's process before and after each iteration. Only the
        // server's time is counted, never the client threads'.
        const double before = processStatus(server.pid()).cpuSeconds;
        deltas += readStreams(server.port(), method, path);
        cpu += processStatus(server.pid()).cpuSeconds - before;
    }
    // The expected total comes from the iteration count. For example, 10 iterations × 200 × 2,000
    // must give exactly 4,000,000, or the run is marked as failed.
    if (deltas != static_cast<long long>(state.iterations()) * kStreams * kDeltasPerStream)
        state.SkipWithError("a stream lost deltas");
    state.counters["deltas"] = static_cast<double>(deltas);
    // Server CPU is spread over all deltas. For example, 2 s over 4,000,000 deltas gives 500 ns
    // per delta.
    state.counters["server_cpu_ns_per_delta"] = cpu * 1e9 / static_cast<double>(deltas);
    // Peak memory is read once after the loop, as the server process's high-water mark over its
    // whole life.
    state.counters["server_peak_rss_MiB"] = processStatus(server.pid()).peakResidentMiB;
}

// The events of one stream as a file, for the baseline.
struct EventsFile {
    // dir is declared before path, so it is constructed first and filePath can name a file inside
    // it.
    QTemporaryDir dir;
    QString path = dir.filePath(u"events.txt"_s);

    EventsFile()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The QFile closes when the constructor ends, so the file is complete before any server is
        // started with its path.
        file.write(eventsOfOneStream());
    }
};

EventsFile &events()
{
    // The function-local static is made on first use only, and the temporary directory and its
    // file last until the program exits.
    static EventsFile instance;
    return instance;
}

void BM_ScriptEngineStreams(benchmark::State &state)
{
    // The repeat count comes from kDeltasPerStream, so the script stream and the baseline file
    // hold the same number of deltas.
    quillmere::bench::ScriptServer server("repeat " + std::to_string(kDeltasPerStream) + " delta  word\ncompleted\n");
    measure(state, server.server(), "POST", "/functions/v1/rewrite");
}

void BM_StaticFileBaseline(benchmark::State &state)
{
    // The baseline is this same executable, found through /proc/self/exe and started with
    // --serve-static, which main routes to serveStatic.
    BenchServer server(QFile::symLinkTarget(u"/proc/self/exe"_s), {u"--serve-static"_s, events().path});
    measure(state, server, "GET", "/events");
}

// Real time is used because the work runs in client threads and another process. The fixed 10
// iterations feed the expected-delta check in measure.
BENCHMARK(BM_StaticFileBaseline)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptEngineStreams)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace net = quillmere::server::net;

// Every request gets a default-constructed Admission, whatever its head holds.
boost::asio::awaitable<net::Admission> admitAnyone(const net::RequestHead &)
{
    co_return net::Admission{};
}

// The baseline server: the same HTTP core, serving the events as a file.
int serveStatic(const char *path)
{
    // The whole file is read into memory once, and every request to /events gets it as its body.
    std::ifstream file(path, std::ios::binary);
    const std::string events((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // SIGPIPE is ignored so that writing to a client that has already closed does not kill the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    net::raiseOpenFileLimit();
    net::ServerRuntime runtime(1);
    net::HttpServer server(runtime.executor(), {});
    server.addRoute({"/events",
                     {"GET"},
                     0,
                     &admitAnyone,
                     [&events](const net::HttpRequest &) -> boost::asio::awaitable<net::HttpReply> {
                         net::HttpReply reply;
                         reply.contentType = "text/event-stream";
                         reply.body = events;
                         co_return reply;
                     },
                     &net::errorReply});
    std::string error;
    if (!server.bind(&error)) {
        std::cerr << error << '\n';
        return 1;
    }
    server.start();
    // std::endl flushes, so the line with the port goes out at once even when stdout is a pipe.
    std::cout << "listening on http://127.0.0.1:" << server.port() << std::endl;
    boost::asio::signal_set stop(runtime.io(), SIGTERM);
    // On SIGTERM the server is stopped first, and its completion stops the io loop. run then
    // returns and the process exits with 0.
    stop.async_wait([&](const boost::system::error_code &, int) { server.stop([&runtime] { runtime.io().stop(); }); });
    runtime.io().run();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly "--serve-static FILE" makes this process the baseline server. This is checked before
    // benchmark::Initialize sees the arguments.
    if (argc == 3 && std::string_view(argv[1]) == "--serve-static")
        return serveStatic(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
