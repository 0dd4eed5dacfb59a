/*
 * Turns ServerSettings that have already been checked into what the server is built from: the
 * rewrite engine, the HTTP server's configuration, the functions' configuration and the account
 * service's settings. Each function only reads the settings and keeps no state. authSettings takes
 * the bound port as an argument because --port 0 lets the system choose it.
 */
#include "ServerAssembly.h"

#include "engines/offline/OfflineEngine.h"
#include "engines/openai/OpenAiEngine.h"
#include "engines/script/ScriptEngine.h"

#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

EngineChoice makeRewriteEngine(const ServerSettings &settings, net::WorkerPool &workers, net::CurlMulti &curl)
{
    // The settings check has already turned an empty engine name into openai or offline, so any
    // name other than script or openai falls through to the offline engine.
    if (settings.engine == "script"_L1) {
        auto fixture = ScriptFixture::load(settings.fixture);
        // A fixture that fails to load yields no engine and its error text for the caller to
        // report.
        if (auto *error = std::get_if<QString>(&fixture))
            return {nullptr, *error, {}};
        return {std::make_unique<ScriptEngine>(std::move(std::get<ScriptFixture>(fixture))),
                {},
                u"script (%1)"_s.arg(settings.fixture)};
    }
    if (settings.engine == "openai"_L1) {
        QString error;
        // The base URL is parsed here, not while the settings are read; its error is prefixed with
        // the flag so the message names the option at fault.
        std::optional<UpstreamAddress> address = UpstreamAddress::parse(settings.openaiBaseUrl, &error);
        if (!address)
            return {nullptr, u"--openai-base-url: "_s + error, {}};
        // The description is built from the parsed address's display form, its path prefix and the
        // model name; the API key is not part of it.
        const QString description = u"openai (%1%2, model %3)"_s.arg(
            address->display, QString::fromStdString(address->pathPrefix), settings.openaiModel);
        // The second duration is the upstream timeout capped at 10 seconds: with
        // --upstream-timeout 120 it is 10, with 5 it is 5.
        OpenAiConfig config{std::move(*address), settings.openaiApiKey.toStdString(), settings.openaiModel,
                            std::chrono::seconds(settings.upstreamTimeoutSeconds),
                            std::chrono::seconds(std::min(10, settings.upstreamTimeoutSeconds))};
        return {std::make_unique<OpenAiEngine>(std::move(config), curl), {}, description};
    }
    return {std::make_unique<OfflineEngine>(settings.dictionaryDirectory,
                                            std::chrono::milliseconds(settings.offlineDelayMs), workers),
            {},
            u"offline (dictionaries in %1)"_s.arg(settings.dictionaryDirectory)};
}

// Copies the transport limits from the settings and derives the connection cap, the client address
// resolver and the host allow list.
net::HttpServerConfig httpServerConfig(const ServerSettings &settings, std::size_t openFiles)
{
    net::HttpServerConfig config;
    config.address = settings.listen.toStdString();
    config.port = settings.port;
    net::HttpLimits &limits = config.limits;
    // A connection may need a second descriptor for its upstream request; some stay for files and the database.
    constexpr std::size_t kReservedFiles = 64;
    // A connection may hold two descriptors, so half of what remains after the reserve is usable:
    // with 1024 open files, (1024 - 64) / 2 = 480 connections. At 128 or fewer, 64 is used instead
    // of the formula.
    const std::size_t connectionsThatFit = openFiles > 2 * kReservedFiles ? (openFiles - kReservedFiles) / 2 : 64;
    // The smaller of --max-connections and what fits wins; the settings cap maxConnections at
    // 1000000, so the result fits in an int.
    limits.maxConnections =
        static_cast<int>(std::min(static_cast<std::size_t>(settings.maxConnections), connectionsThatFit));
    limits.maxHeaderBytes = static_cast<std::size_t>(settings.maxHeaderBytes);
    limits.headerTimeout = std::chrono::seconds(settings.headerTimeoutSeconds);
    limits.idleTimeout = std::chrono::seconds(settings.idleTimeoutSeconds);
    limits.minBodyBytesPerSecond = static_cast<std::size_t>(settings.minBodyBytesPerSecond);
    limits.sendTimeout = std::chrono::seconds(settings.sendTimeoutSeconds);
    limits.maxOpenRequestsPerClient = settings.maxRequestsPerClient;

    // The proxy entries are parsed again here, this time with the header kind chosen by
    // --forwarded-header.
    std::vector<std::string> proxies;
    for (const QString &proxy : settings.trustedProxies)
        proxies.push_back(proxy.toStdString());
    std::string ignored; // the settings checked every entry
    // If parse still returns nothing, value_or yields a default-constructed resolver and the error
    // text is discarded.
    config.clients = net::ClientAddressResolver::parse(proxies,
                                                       settings.forwardedHeader == "forwarded"_L1
                                                           ? net::ForwardedHeader::forwarded
                                                           : net::ForwardedHeader::xForwardedFor,
                                                       &ignored)
                         .value_or(net::ClientAddressResolver());

    // Loopback names and the listen address are allowed whatever --allowed-host says; the public
    // URL's host and each --allowed-host are added after them.
    std::vector<std::string> hosts{"localhost", "127.0.0.1", "::1", config.address};
    if (!settings.publicUrl.isEmpty())
        hosts.push_back(QUrl(settings.publicUrl).host().toStdString());
    for (const QString &host : settings.allowedHosts)
        hosts.push_back(host.toStdString());
    // Only these two exact spellings of the listen address count as listening on every address.
    const bool everyAddress = settings.listen == "0.0.0.0"_L1 || settings.listen == "::"_L1;
    config.hosts = net::HostAllowList(hosts, everyAddress);
    return config;
}

FunctionsConfig functionsConfig(const ServerSettings &settings)
{
    FunctionsConfig config;
    config.maxPromptChars = settings.maxPromptChars;
    // Both bounds are at least 0 and the settings check ensures min <= max, so the size_t casts
    // keep their values.
    config.audioLimits = {static_cast<size_t>(settings.minAudioBytes), static_cast<size_t>(settings.maxAudioBytes)};
    config.transcriptionTimeout = std::chrono::seconds(settings.transcriptionTimeoutSeconds);
    return config;
}

namespace {

std::vector<std::string> commaList(const QString &text)
{
    std::vector<std::string> items;
    // Blank items are dropped too: " a, ,b" gives {"a", "b"}.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            items.push_back(item.trimmed().toStdString());
    }
    return items;
}

} // namespace

auth::AuthSettings authSettings(const ServerSettings &settings, int boundPort)
{
    auth::AuthSettings result;
    // An empty --data-dir means the user's generic data location plus /quillmere-server; any other
    // value is used as given.
    const QString dataDirectory =
        settings.dataDirectory.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/quillmere-server"_s
            : settings.dataDirectory;
    result.dataDir = dataDirectory.toStdString();
    result.outboxDir = settings.mailOutbox.toStdString();
    const QString host = settings.listen.contains(u':') ? u"[%1]"_s.arg(settings.listen) : settings.listen;
    // A set --public-url is used verbatim and the bound port plays no part.
    result.callbackBaseUrl =
        (settings.publicUrl.isEmpty() ? u"http://%1:%2"_s.arg(host).arg(boundPort) : settings.publicUrl).toStdString();
    result.smtp.host = settings.smtpHost.toStdString();
    result.smtp.port = settings.smtpPort;
    result.smtp.sender = settings.smtpSender.toStdString();
    result.smtp.user = settings.smtpUser.toStdString();
    result.smtp.password = settings.smtpPassword.toStdString();
    result.googleClientIds = commaList(settings.googleClientIds);
    result.jwksSource = settings.googleKeys.toStdString();
    result.redirectAllowList = commaList(settings.redirectAllowList);
    result.apiKey = settings.publicKey.toStdString();
    // Each request limit counts over one hour; the per-address limit also carries the interval
    // that lets one more code through once the hourly count is spent.
    const auto hour = std::chrono::hours(1);
    result.codeRequestsPerClient = {settings.codeRequestsPerClient, hour};
    result.codeRequestsPerAddress = {settings.codeRequestsPerEmail, hour,
                                     std::chrono::seconds(settings.codeEmailIntervalSeconds)};
    result.verifyRequestsPerClient = {settings.verifyRequestsPerClient, hour};
    result.codeAnswerTime = std::chrono::milliseconds(settings.codeAnswerMs);
    return result;
}

} // namespace quillmere::server
