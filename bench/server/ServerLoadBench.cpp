// quillmere-server under load, as a process of its own so that its memory and CPU time (from /proc) are its alone:
//
// - BM_OpenStreams: 5,000 answer streams open at once, each 20 deltas a quarter of a second apart. Reports the
//   server's memory and CPU time per stream, and whether any stream was starved (fewer deltas, a late first
//   byte, a long gap between two deltas).
// - BM_RequestLatency/N: one request after another (a new connection each, as the client makes them) while N
//   connections send one header line a second and never finish; p50 and p99 of the answer time.
//
//   server_load_bench --benchmark_counters_tabular=true

#include "BenchServer.h"

#include "load/ProcessStatus.h"
#include "load/RawConnection.h"
#include "load/TrickleClients.h"
#include "net/ServerRuntime.h"

#include <benchmark/benchmark.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

namespace asio = boost::asio;
using namespace Qt::Literals::StringLiterals;
using quillmere::bench::DeltaCounter;
using quillmere::bench::ScriptServer;
using quillmere::testing::processStatus;
using Clock = std::chrono::steady_clock;

constexpr int kStreams = 5000;
constexpr int kTicks = 20;
constexpr std::chrono::milliseconds kTickInterval{250};
// Awaited operations return their error code in a tuple instead of throwing, so each coroutine
// checks it and returns quietly.
constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);

std::string rewriteRequest()
{
    return quillmere::testing::rawRewriteRequest(R"({"prompt":"Some text.","stream":true,"action":"friendly"})",
                                                 "Bearer " + std::string(ScriptServer::kKey));
}

// What one stream saw.
struct StreamRecord {
    long long deltas = 0;
    bool completed = false;
    // Measured from before the connect, so it includes connecting and the server's time to send
    // the first bytes.
    Clock::duration firstByte{};
    // Only reads that raised the delta count are timed, and several deltas in one read count as
    // one arrival; it stays zero with fewer than two such reads.
    Clock::duration longestGap{};
};

// All coroutines run on the thread calling io.run, so the shared open counter and the records need
// no locking.
asio::awaitable<void> readStream(int port, const std::string &request, StreamRecord &record, int &open)
{
    asio::ip::tcp::socket socket(co_await asio::this_coro::executor);
    const auto started = Clock::now();
    const auto [connectError] = co_await socket.async_connect(
        {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, kAsTuple);
    // On a connect or write error the record keeps zero deltas and completed false, so the stream
    // counts as incomplete.
    if (connectError)
        co_return;
    const auto [writeError, written] = co_await asio::async_write(socket, asio::buffer(request), kAsTuple);
    if (writeError)
        co_return;
    ++open;
    DeltaCounter counter;
    std::array<char, 4096> buffer{};
    auto lastDelta = Clock::now();
    bool first = true;
    // Ends on the completed event or on any read error, including the server closing the
    // connection.
    while (!counter.completed()) {
        const auto [error, bytes] = co_await socket.async_read_some(asio::buffer(buffer), kAsTuple);
        if (error)
            break;
        const auto now = Clock::now();
        if (first) {
            record.firstByte = now - started;
            first = false;
        }
        const long long before = counter.deltas();
        counter.feed({buffer.data(), bytes});
        if (counter.deltas() > before) {
            if (before > 0)
                record.longestGap = std::max(record.longestGap, now - lastDelta);
            lastDelta = now;
        }
    }
    record.deltas = counter.deltas();
    record.completed = counter.completed();
    --open;
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_OpenStreams(benchmark::State &state)
{
    // The 5,000 client sockets are all opened inside this process.
    quillmere::server::net::raiseOpenFileLimit();
    std::string script;
    // Twenty deltas 250 ms apart, then completed: each stream lasts about 5 s.
    for (int i = 0; i < kTicks; ++i)
        script += "delta tick\nsleep " + std::to_string(kTickInterval.count()) + "\n";
    script += "completed\n";
    // 6,000 connections leave room above the 5,000 streams.
    ScriptServer server(script, {u"--max-connections"_s, u"6000"_s});
    const int port = server.server().port();
    if (port == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    for (auto _ : state) {
        const quillmere::testing::ProcessStatus before = processStatus(server.server().pid());
        // Sized once before spawning, so the references handed to the coroutines stay valid.
        std::vector<StreamRecord> records(kStreams);
        int open = 0;
        double allOpenResidentMiB = 0;
        asio::io_context io(1);
        const std::string request = rewriteRequest();
        for (StreamRecord &record : records)
            asio::co_spawn(io, readStream(port, request, record, open), asio::detached);
        // Half-way through, every stream is open: the server's memory then.
        asio::steady_timer halfWay(io, kTicks * kTickInterval / 2);
        // Fires at 20 × 250 ms / 2 = 2.5 s; the error code is ignored, since the timer is never
        // cancelled.
        halfWay.async_wait([&](const boost::system::error_code &) {
            allOpenResidentMiB = processStatus(server.server().pid()).residentMiB;
        });
        // Returns once every coroutine and the timer have finished.
        io.run();
        const quillmere::testing::ProcessStatus after = processStatus(server.server().pid());

        int complete = 0;
        Clock::duration worstFirstByte{};
        Clock::duration worstGap{};
        for (const StreamRecord &record : records) {
            // A stream is complete only with the completed event and exactly 20 deltas; fewer
            // means it was cut short.
            complete += record.completed && record.deltas == kTicks ? 1 : 0;
            worstFirstByte = std::max(worstFirstByte, record.firstByte);
            worstGap = std::max(worstGap, record.longestGap);
        }
        state.counters["streams"] = kStreams;
        state.counters["complete_streams"] = complete;
        state.counters["open_at_half_way_MiB"] = allOpenResidentMiB;
        // The rise in resident memory from before the streams to half-way, spread over all
        // streams: a 50 MiB rise gives 50 × 1024 / 5000 ≈ 10.2 kiB.
        state.counters["server_kiB_per_stream"] = (allOpenResidentMiB - before.residentMiB) * 1024.0 / kStreams;
        state.counters["server_cpu_us_per_stream"] = (after.cpuSeconds - before.cpuSeconds) * 1e6 / kStreams;
        state.counters["server_peak_rss_MiB"] = after.peakResidentMiB;
        state.counters["server_threads"] = after.threads;
        state.counters["worst_first_byte_ms"] = milliseconds(worstFirstByte);
        state.counters["worst_gap_between_deltas_ms"] = milliseconds(worstGap);
        // The counters are set first, so the report still shows them for a starved run.
        if (complete != kStreams)
            state.SkipWithError("a stream was starved or cut short");
    }
}

// p-th percentile of sorted values.
double percentile(const std::vector<double> &sorted, double p)
{
    // Takes index floor(p × n), capped at n − 1: with 1,000 values p50 reads index 500 and p99
    // index 990. The vector must not be empty.
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

void BM_RequestLatency(benchmark::State &state)
{
    quillmere::server::net::raiseOpenFileLimit();
    // The slow connections are held for the whole run: the worst case for the server, not its default.
    ScriptServer server("delta fine\ncompleted\n", {u"--header-timeout"_s, u"600"_s});
    const int port = server.server().port();
    const int slow = static_cast<int>(state.range(0));
    const quillmere::testing::TrickleClients trickling(
        {port, slow, {"127.0.0.1"}, "GET / HTTP/1.1\r\n", "X-a: b\r\n", std::chrono::seconds(1)});
    // With 0 slow connections this measures the server unloaded; the slow clients get up to 60 s
    // to connect.
    if (port == 0 || !trickling.waitConnected(std::chrono::seconds(60))) {
        state.SkipWithError("the server or the slow clients did not start");
        return;
    }
    constexpr int kRequests = 1000;
    const std::string request = rewriteRequest();
    for (auto _ : state) {
        std::vector<double> latencies;
        for (int i = 0; i < kRequests; ++i) {
            const auto started = Clock::now();
            // A new connection per request, so each latency includes connecting.
            quillmere::testing::RawConnection connection(port);
            connection.send(request);
            const std::optional<quillmere::testing::RawResponse> answer = connection.readResponse();
            // A single missing or non-200 answer ends the whole run.
            if (!answer || answer->status != 200) {
                state.SkipWithError("a request failed");
                return;
            }
            latencies.push_back(milliseconds(Clock::now() - started));
        }
        std::sort(latencies.begin(), latencies.end());
        // Slow connections still held at the end: those that connected minus those the server
        // closed.
        state.counters["slow_connections"] = trickling.connected() - trickling.closedByServer();
        state.counters["p50_ms"] = percentile(latencies, 0.50);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
        state.counters["max_ms"] = latencies.back();
    }
}

// One iteration, since each lasts seconds of scripted ticks; real time, because the work happens
// in the server process while this one mostly waits.
BENCHMARK(BM_OpenStreams)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// Runs with no slow connections and with 2,000, for comparison.
BENCHMARK(BM_RequestLatency)->Arg(0)->Arg(2000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
