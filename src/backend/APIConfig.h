#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

#include <variant>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::backend {

// How the user's text travels to the backend.
enum class BackendReach {
    encrypted,    // over TLS
    thisComputer, // plain, to a server on this machine: it never leaves it
    unprotected,  // plain, over a network
};

// Where the backend is and how to present ourselves to it: values of the deployment,
// compiled in (pointing at the bundled local server), which the user's preferences and
// then the environment may override.
//
//   preference            environment                    meaning
//   backendURL            QUILLMERE_BACKEND_URL          project URL (scheme, host, port)
//   backendPublicKey      QUILLMERE_PUBLIC_KEY           the public API key
//   googleClientID        QUILLMERE_GOOGLE_CLIENT_ID     OAuth client of the Google sign-in
//   googleClientSecret    QUILLMERE_GOOGLE_CLIENT_SECRET its installed-app secret, when Google issued one
//   googleAuthURL         QUILLMERE_GOOGLE_AUTH_URL      authorisation endpoint
//   googleTokenURL        QUILLMERE_GOOGLE_TOKEN_URL     token endpoint
class APIConfig {
public:
    static inline const QString rewritePath = QStringLiteral("/functions/v1/rewrite");
    static inline const QString transcribePath = QStringLiteral("/functions/v1/transcribe");

    // The configuration, or a message saying which value is unusable and why.
    [[nodiscard]] static std::variant<APIConfig, QString>
    load(const platform::Preferences &preferences,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // The compiled-in deployment values alone.
    [[nodiscard]] static APIConfig defaults();

    // A project URL is usable when it is absolute http(s) with a host and no path, query or fragment;
    // plain http only to a loopback host, since requests carry the user's token. Null when fine.
    [[nodiscard]] static QString projectUrlProblem(const QUrl &url);
    // Replaces the project URL (a command-line override); the message when it is unusable.
    [[nodiscard]] QString setProjectUrl(const QUrl &url);

    [[nodiscard]] QUrl projectUrl() const { return m_projectUrl; }
    [[nodiscard]] BackendReach reach() const;
    [[nodiscard]] QUrl rewriteUrl() const { return endpoint(rewritePath); }
    [[nodiscard]] QUrl transcribeUrl() const { return endpoint(transcribePath); }
    // The project URL with this path ("/auth/v1/otp").
    [[nodiscard]] QUrl endpoint(const QString &path) const;

    [[nodiscard]] QString publicKey() const { return m_publicKey; }
    [[nodiscard]] QString googleClientId() const { return m_googleClientId; }
    [[nodiscard]] QString googleClientSecret() const { return m_googleClientSecret; }
    [[nodiscard]] QUrl googleAuthorizationUrl() const { return m_googleAuthorizationUrl; }
    [[nodiscard]] QUrl googleTokenUrl() const { return m_googleTokenUrl; }

private:
    QUrl m_projectUrl;
    QString m_publicKey;
    QString m_googleClientId;
    QString m_googleClientSecret;
    QUrl m_googleAuthorizationUrl;
    QUrl m_googleTokenUrl;
};

} // namespace quillmere::backend
