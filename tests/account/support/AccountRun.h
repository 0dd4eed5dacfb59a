#pragma once

#include "account/AuthClient.h"
#include "account/AuthService.h"
#include "account/GoogleSignInClient.h"

#include "backend/APIConfig.h"

#include <QNetworkAccessManager>

#include <utility>

namespace quillmere::platform {
class Clock;
class Keychain;
class UrlOpener;
} // namespace quillmere::platform

namespace quillmere::testing {

// A backend configuration for tests: this project URL, the test server's key, and Google sign-in
// with these endpoints when a client id is given.
[[nodiscard]] backend::APIConfig
testConfig(const QUrl &projectUrl, const QString &googleClientId = {},
           const QUrl &googleAuthorizationUrl = QUrl(QStringLiteral("http://127.0.0.1:9/auth")),
           const QUrl &googleTokenUrl = QUrl(QStringLiteral("http://127.0.0.1:9/token")));

// One run of the application's account side, wired as main wires it. Runs made one after another
// on the same keychain see what earlier runs stored.
class AccountRun {
public:
    AccountRun(const backend::APIConfig &config, platform::Keychain &keychain, platform::Clock &clock,
               platform::UrlOpener &urlOpener);

    // Waits for the client's first event; false when it did not come.
    [[nodiscard]] bool waitForStart();

    QNetworkAccessManager network;
    account::AuthClient client;
    account::GoogleSignInClient google;
    account::AuthService service;
    // Every event of the client, in order.
    QList<std::pair<account::AuthChangeEvent, std::optional<account::AuthSession>>> events;
};

} // namespace quillmere::testing
