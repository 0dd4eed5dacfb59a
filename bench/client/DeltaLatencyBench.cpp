// How long a piece of the answer takes from the backend writing it to the caller's onDelta:
// loopback, Qt's network stack, the line reader and the event parser, one piece per iteration
// on one open stream. The floor, measured the same way in the same run: the same bytes read
// straight off a loopback socket.
//
//   build/bench/client/delta_latency_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "backend/AIService.h"
#include "backend/APIConfig.h"
#include "backend/BackendHeaders.h"
#include "backend/DeviceIdentifier.h"
#include "platform/QtClock.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/MemoryPreferences.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

using namespace quillmere;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

// Steady-clock nanoseconds. The stamp and its reading both come from this clock in the same
// process, so only their difference matters, not the epoch.
std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One stream event whose delta text is the write time in decimal nanoseconds, ended by the blank
// line that closes an event. The reader parses the digits back and subtracts them from its own
// nowNs().
std::string deltaEvent()
{
    return R"(data: {"type":"response.output_text.delta","delta":")" + std::to_string(nowNs()) + "\"}\n\n";
}

// A socket listening on a free loopback port, and that port.
std::pair<int, sockaddr_in> listenOnLoopback()
{
    // The address stays zeroed apart from family and host, so bind takes port 0 and the system
    // picks a free port. getsockname then writes that port back into address. The backlog of 1
    // fits the single connection each user makes.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    listen(listener, 1);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    return {listener, address};
}

// A backend on its own thread that answers one request with an event stream and writes one
// event, stamped with the time of writing, whenever told to.
class StampingBackend {
public:
    StampingBackend()
    {
        sockaddr_in address{};
        // The port is known before the thread starts, so port() can be read at once while serve()
        // waits in accept.
        std::tie(m_listener, address) = listenOnLoopback();
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~StampingBackend()
    {
        {
            // m_stopping is set under the mutex, so serve()'s wait predicate cannot miss it
            // between its check and its sleep.
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
        close(m_listener);
    }

    [[nodiscard]] int port() const { return m_port; }
    // A counter rather than a flag, so calls made before serve() reaches its wait are kept and
    // each becomes one event.
    void writeOne()
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_pending;
        }
        m_wake.notify_one();
    }

private:
    void serve()
    {
        const int connection = accept(m_listener, nullptr, nullptr);
        const int on = 1;
        // TCP_NODELAY sends each small event at once instead of holding it back to join a later
        // write.
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string request;
        char buffer[4096];
        // Only the request head is read, up to the blank line that ends it; any body is ignored.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, std::size_t(got));
        }
        // With no Content-Length and Connection: close, the body lasts until the socket closes.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
        (void)!write(connection, head.data(), head.size());
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || m_pending > 0; });
            // Stopping wins over pending events: once stopping, the remaining count is dropped and
            // only the completed event follows.
            if (m_stopping)
                break;
            --m_pending;
            const std::string event = deltaEvent();
            (void)!write(connection, event.data(), event.size());
        }
        const std::string end = "data: {\"type\":\"response.completed\"}\n\n";
        (void)!write(connection, end.data(), end.size());
        close(connection);
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_pending = 0;
    bool m_stopping = false;
};

void BM_DeltaToCallback(benchmark::State &state)
{
    StampingBackend backend;
    platform::MemoryPreferences preferences;
    platform::MemoryKeychain keychain;
    platform::FakeApplicationInfo applicationInfo;
    platform::QtClock clock;
    QNetworkAccessManager network;
    QProcessEnvironment environment;
    // The client reaches the stamping backend through the environment; std::get expects the load
    // to succeed with that URL.
    environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:%1"_s.arg(backend.port()));
    const backend::APIConfig config = std::get<backend::APIConfig>(backend::APIConfig::load(preferences, environment));
    backend::DeviceIdentifier deviceIdentifier(keychain, preferences);
    backend::BackendHeaders headers(config, deviceIdentifier, nullptr, applicationInfo, clock);
    backend::AIService service(config, headers, network, clock);

    QObject context;
    std::optional<std::int64_t> latencyNs;
    bool finished = false;
    backend::RewriteRequest request;
    request.prompt = u"text"_s;
    // One stream is opened before the loop and kept for every iteration. onDelta turns the stamp
    // back into a latency.
    service.streamRewrite(
        request, &context, [&](const QString &delta) { latencyNs = nowNs() - delta.toLongLong(); },
        [&](const backend::RewriteResult &) { finished = true; });

    for (auto _ : state) {
        latencyNs.reset();
        backend.writeOne();
        // Blocks in Qt's event loop until the delta callback has run for this iteration's event.
        while (!latencyNs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Manual time records the stamp-to-callback latency instead of the loop's wall time.
        state.SetIterationTime(double(*latencyNs) / 1e9);
    }
}
BENCHMARK(BM_DeltaToCallback)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The floor: the same event written on one thread and read off a loopback socket on another.
void BM_LoopbackSocketFloor(benchmark::State &state)
{
    const auto [listener, address] = listenOnLoopback();
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    // connect completes against the listen backlog before accept, so one thread can hold both
    // ends.
    connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int server = accept(listener, nullptr, nullptr);
    const int on = 1;
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    std::atomic<int> requested{0};
    std::atomic<bool> stopping{false};
    // The writer sends one event each time requested passes its own written count, and yields
    // while there is nothing to send.
    std::thread writer([&] {
        int written = 0;
        while (!stopping) {
            if (requested.load() > written) {
                const std::string event = deltaEvent();
                (void)!write(server, event.data(), event.size());
                ++written;
            } else {
                std::this_thread::yield();
            }
        }
    });
    char buffer[256];
    for (auto _ : state) {
        ++requested;
        pollfd readable{client, POLLIN, 0};
        poll(&readable, 1, -1);
        // The read expects the whole event in one go. An event is under 100 bytes, well inside the
        // 256-byte buffer.
        const ssize_t got = read(client, buffer, sizeof buffer);
        const std::string event(buffer, std::size_t(std::max<ssize_t>(got, 0)));
        // Skips the 8 characters of delta":" to reach the digits. For ..."delta":"123456"} the
        // substring starts at 123456, and stoll stops at the closing quote.
        const auto stamp = event.substr(event.find("delta\":\"") + 8);
        state.SetIterationTime(double(nowNs() - std::stoll(stamp)) / 1e9);
    }
    // The writer sees the flag on its next pass and exits, so join returns before the sockets
    // close.
    stopping = true;
    writer.join();
    close(client);
    close(server);
    close(listener);
}
BENCHMARK(BM_LoopbackSocketFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists before any benchmark runs, since BM_DeltaToCallback drives
    // Qt's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
