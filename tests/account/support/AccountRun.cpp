/*
 * Builds test configurations and wires one run of the account side. testConfig fills an
 * environment the way the application would see it, then passes it to APIConfig::load and aborts
 * the process if the load is refused. The AccountRun constructor builds the client, Google client
 * and service over a network manager it owns. It records each authStateChanged event for
 * waitForStart and the tests to read.
 */
#include "AccountRun.h"

#include "support/EventLoop.h"

#include "platform/fake/MemoryPreferences.h"
#include "support/server/ServerProcess.h"

#include <QProcessEnvironment>

namespace quillmere::testing {

using namespace Qt::StringLiterals;

backend::APIConfig testConfig(const QUrl &projectUrl, const QString &googleClientId, const QUrl &googleAuthorizationUrl,
                              const QUrl &googleTokenUrl)
{
    QProcessEnvironment environment;
    environment.insert(u"QUILLMERE_BACKEND_URL"_s, projectUrl.toString());
    // The same key AccountServer::request sends, so the test server accepts requests made with
    // this configuration.
    environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, QString::fromLatin1(quillmere::testing::kTestKey));
    environment.insert(u"QUILLMERE_GOOGLE_AUTH_URL"_s, googleAuthorizationUrl.toString());
    environment.insert(u"QUILLMERE_GOOGLE_TOKEN_URL"_s, googleTokenUrl.toString());
    // An empty id leaves the variable unset.
    if (!googleClientId.isEmpty())
        environment.insert(u"QUILLMERE_GOOGLE_CLIENT_ID"_s, googleClientId);
    platform::MemoryPreferences preferences;
    auto loaded = backend::APIConfig::load(preferences, environment);
    // qFatal ends the whole test binary, since no test can run on a configuration that does not
    // load.
    if (const auto *problem = std::get_if<QString>(&loaded))
        qFatal("test configuration: %s", qPrintable(*problem));
    return std::get<backend::APIConfig>(loaded);
}

// Members are built in declaration order, so network exists before client and google take it, and
// both exist before service is built from them.
AccountRun::AccountRun(const backend::APIConfig &config, platform::Keychain &keychain, platform::Clock &clock,
                       platform::UrlOpener &urlOpener)
    : client(config, network, keychain, clock), google(urlOpener, network, clock),
      service(client, google, config, clock)
{
    // The first event comes from the keychain's answer, on a later turn of the event loop.
    QObject::connect(&client, &account::AuthBackend::authStateChanged, &client,
                     [this](account::AuthChangeEvent event, const std::optional<account::AuthSession> &session) {
                         // The client is also the connection's context, so recording ends when the
                         // client is destroyed with the run.
                         events.append({event, session});
                     });
}

bool AccountRun::waitForStart()
{
    // False when no event arrived within runUntil's wait.
    return quillmere::testing::runUntil([this] { return !events.isEmpty(); });
}

} // namespace quillmere::testing
