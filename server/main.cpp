// quillmere-server: the backend a user runs beside the application (see server/README.md).

#include "ServerLogging.h"
#include "auth/AuthRoutes.h"
#include "auth/AuthService.h"
#include "http/FunctionRoutes.h"
#include "http/SessionAuthorizer.h"
#include "net/HttpServer.h"
#include "net/ServerRuntime.h"
#include "settings/ServerAssembly.h"
#include "settings/ServerSettings.h"
#include "transcribe/DeferredTranscriber.h"
#include "transcribe/TranscriptionRunner.h"

#include <QProcessEnvironment>

#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

using namespace quillmere::server;

namespace {

// How long a recogniser still at work may hold up the exit.
constexpr std::chrono::seconds kRecogniserGrace{1};

std::string urlHost(const std::string &address)
{
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

// The speech recogniser: an upstream service on the event loop, or PocketSphinx on threads of its own (its
// model loads in the background).
struct Transcription {
    std::unique_ptr<TranscriptionService> upstream;
    std::unique_ptr<Transcriber> offline;
    std::unique_ptr<TranscriptionRunner> runner;

    [[nodiscard]] TranscriptionService *service() const
    {
        return upstream ? upstream.get() : static_cast<TranscriptionService *>(runner.get());
    }
};

Transcription makeTranscription(const ServerSettings &settings, net::CurlMulti &curl)
{
    Transcription transcription;
    if (settings.transcriptionEngine == QLatin1StringView("openai")) {
        transcription.upstream = makeUpstreamTranscriber(
            {settings.transcriptionBaseUrl.toStdString(), settings.transcriptionApiKey.toStdString(),
             settings.transcriptionModel.toStdString(), settings.transcriptionTimeoutSeconds},
            curl);
        return transcription;
    }
    transcription.offline = std::make_unique<DeferredTranscriber>(
        [settings] { return makeOfflineTranscriber({settings.speechModelDirectory.toStdString()}); });
    transcription.runner = std::make_unique<TranscriptionRunner>(*transcription.offline, settings.transcriptionWorkers);
    return transcription;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const SettingsOutcome outcome = parseServerSettings(arguments, QProcessEnvironment::systemEnvironment());
    if (outcome.helpRequested) {
        std::cout << settingsHelp().toStdString();
        return 0;
    }
    if (!outcome.error.isEmpty()) {
        std::cerr << "quillmere-server: " << outcome.error.toStdString() << '\n';
        return 2;
    }
    const ServerSettings &settings = outcome.settings;
    // A client that hangs up must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::size_t openFiles = net::raiseOpenFileLimit();

    net::ServerRuntime runtime(settings.workerThreads);
    // Caught from here on, so that a stop that comes as soon as the port is known waits for the loop.
    asio::signal_set stopSignals(runtime.io(), SIGINT, SIGTERM);
    EngineChoice choice = makeRewriteEngine(settings, runtime.workers(), runtime.curl());
    if (!choice.engine) {
        std::cerr << "quillmere-server: " << choice.error.toStdString() << '\n';
        return 2;
    }
    const Transcription transcription = makeTranscription(settings, runtime.curl());

    const net::HttpServerConfig serverConfig = httpServerConfig(settings, openFiles);
    if (serverConfig.limits.maxConnections < settings.maxConnections)
        qCInfo(lcServer) << "at most" << serverConfig.limits.maxConnections << "connections: the process may open"
                         << openFiles << "files";
    net::HttpServer server(runtime.executor(), serverConfig);
    std::string error;
    if (!server.bind(&error)) {
        std::cerr << "quillmere-server: " << error << '\n';
        return 1;
    }
    // The account service needs the bound port for the sign-in links it mails.
    std::unique_ptr<auth::AuthService> accounts;
    try {
        accounts = std::make_unique<auth::AuthService>(authSettings(settings, server.port()), runtime.curl(),
                                                       runtime.workers());
    } catch (const std::exception &failure) {
        std::cerr << "quillmere-server: the account service cannot start: " << failure.what() << '\n';
        return 1;
    }
    SessionAuthorizer authorizer(settings.publicKey.toStdString(), runtime.workers());
    authorizer.acceptSessionsOf(*accounts);
    addFunctionRoutes(server, functionsConfig(settings), *choice.engine, transcription.service(), authorizer,
                      runtime.workers());
    auth::registerAuthRoutes(server, *accounts);
    server.start();
    std::cout << "listening on http://" << urlHost(server.address()) << ':' << server.port() << std::endl;
    qCInfo(lcServer).noquote() << "engine:" << choice.description;

    stopSignals.async_wait([&](const boost::system::error_code &failure, int signal) {
        if (failure)
            return;
        qCInfo(lcServer) << "stopping on signal" << signal;
        if (transcription.runner)
            transcription.runner->stop();
        server.stop([&runtime] { runtime.io().stop(); });
    });
    runtime.io().run();

    // PocketSphinx cannot be interrupted: a long recording still being recognised must not hold up the exit.
    if (transcription.runner && !transcription.runner->waitIdle(kRecogniserGrace)) {
        qCWarning(lcServer) << "leaving a transcription unfinished";
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
