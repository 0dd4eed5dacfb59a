// quillmere-server: the backend a user runs beside the application (see server/README.md).

#include "ServerLogging.h"
#include "auth/AuthRoutes.h"
#include "auth/AuthService.h"
#include "http/HttpService.h"
#include "http/SessionAuthorizer.h"
#include "http/ShutdownCoordinator.h"
#include "settings/ServerAssembly.h"
#include "settings/ServerSettings.h"
#include "transcribe/DeferredTranscriber.h"
#include "transcribe/TranscriptionRunner.h"

#include <QProcessEnvironment>

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace quillmere::server;

namespace {

// The speech recogniser, set up in the background.
std::unique_ptr<Transcriber> makeTranscriber(const ServerSettings &settings)
{
    return std::make_unique<DeferredTranscriber>([settings]() -> std::unique_ptr<Transcriber> {
        if (settings.transcriptionEngine == QLatin1StringView("openai")) {
            return makeUpstreamTranscriber(
                {settings.transcriptionBaseUrl.toStdString(), settings.transcriptionApiKey.toStdString(),
                 settings.transcriptionModel.toStdString(), settings.transcriptionTimeoutSeconds});
        }
        return makeOfflineTranscriber({settings.speechModelDirectory.toStdString()});
    });
}

std::string urlHost(const std::string &address)
{
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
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

    // Before any thread starts, so that only the waiter below receives the stop signals; a client that hangs
    // up must not kill the process with SIGPIPE.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    EngineChoice choice = makeRewriteEngine(settings);
    if (!choice.engine) {
        std::cerr << "quillmere-server: " << choice.error.toStdString() << '\n';
        return 2;
    }
    const std::unique_ptr<Transcriber> transcriber = makeTranscriber(settings);
    const std::unique_ptr<TranscriptionRunner> runner =
        transcriber ? std::make_unique<TranscriptionRunner>(*transcriber, settings.transcriptionWorkers) : nullptr;

    SessionAuthorizer authorizer(settings.publicKey.toStdString());
    ShutdownCoordinator shutdown;
    HttpService service(httpServiceConfig(settings), *choice.engine, runner.get(), authorizer, shutdown);
    QString error;
    if (!service.bind(&error)) {
        std::cerr << "quillmere-server: " << error.toStdString() << '\n';
        return 1;
    }
    // The account service needs the bound port for the sign-in links it mails.
    std::unique_ptr<auth::AuthService> accounts;
    try {
        accounts = std::make_unique<auth::AuthService>(authSettings(settings, service.port()));
    } catch (const std::exception &failure) {
        std::cerr << "quillmere-server: the account service cannot start: " << failure.what() << '\n';
        return 1;
    }
    authorizer.acceptSessionsOf(*accounts);
    service.addRoutes([&accounts](httplib::Server &routes) { auth::registerAuthRoutes(routes, *accounts); });
    std::cout << "listening on http://" << urlHost(service.address()) << ':' << service.port() << std::endl;
    qCInfo(lcServer).noquote() << "engine:" << choice.description;

    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (shutdown.triggered())
            return; // woken by main below
        qCInfo(lcServer) << "stopping on signal" << signal;
        if (runner)
            runner->stop();
        service.stop();
    });
    service.serve();
    if (!shutdown.triggered()) {
        shutdown.trigger();
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
    }
    signalWaiter.join();
    return 0;
}
