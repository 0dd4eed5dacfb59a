#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillmere::server {

// Everything the server can be told, from flags or environment variables (flags win).
struct ServerSettings {
    QString listen;
    int port = 0;
    QString engine; // "openai", "offline" or "script"; after parsing never empty
    QString fixture;
    QString publicKey;

    QString openaiBaseUrl;
    QString openaiApiKey;
    QString openaiModel;
    int upstreamTimeoutSeconds = 0;

    QString dictionaryDirectory;
    int offlineDelayMs = 0;

    int workerThreads = 0;
    int maxConnections = 0;
    int maxHeaderBytes = 0;
    int headerTimeoutSeconds = 0;
    int idleTimeoutSeconds = 0;
    int minBodyBytesPerSecond = 0;
    int sendTimeoutSeconds = 0;
    int maxPromptChars = 0;
    int maxRequestsPerClient = 0;
    QStringList trustedProxies; // addresses or CIDR networks
    QString forwardedHeader;    // "x-forwarded-for" or "forwarded"
    QStringList allowedHosts;

    QString transcriptionEngine; // "offline" or "openai"
    QString transcriptionBaseUrl;
    QString transcriptionApiKey;
    QString transcriptionModel;
    QString speechModelDirectory;
    qint64 minAudioBytes = 0;
    qint64 maxAudioBytes = 0;
    int transcriptionTimeoutSeconds = 0;
    int transcriptionWorkers = 0;

    QString dataDirectory;
    QString mailOutbox;
    QString publicUrl;
    QString smtpHost;
    int smtpPort = 0;
    QString smtpSender;
    QString smtpUser;
    QString smtpPassword;
    QString googleClientIds; // comma-separated
    QString googleKeys;
    QString redirectAllowList; // comma-separated
    int codeRequestsPerClient = 0;
    int codeRequestsPerEmail = 0;
    int codeEmailIntervalSeconds = 0;
    int verifyRequestsPerClient = 0;
    int codeAnswerMs = 0;

    friend bool operator==(const ServerSettings &, const ServerSettings &) = default;
};

struct SettingsOutcome {
    ServerSettings settings;
    bool helpRequested = false;
    QString error; // empty when the settings are usable
};

// `arguments` without the program name.
[[nodiscard]] SettingsOutcome parseServerSettings(const QStringList &arguments, const QProcessEnvironment &environment);

// The --help text: every flag with its environment variable and default.
[[nodiscard]] QString settingsHelp();

} // namespace quillmere::server
