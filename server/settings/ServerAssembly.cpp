#include "ServerAssembly.h"

#include "engines/offline/OfflineEngine.h"
#include "engines/openai/OpenAiEngine.h"
#include "engines/script/ScriptEngine.h"

#include <QStandardPaths>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

EngineChoice makeRewriteEngine(const ServerSettings &settings)
{
    if (settings.engine == "script"_L1) {
        auto fixture = ScriptFixture::load(settings.fixture);
        if (auto *error = std::get_if<QString>(&fixture))
            return {nullptr, *error, {}};
        return {std::make_unique<ScriptEngine>(std::move(std::get<ScriptFixture>(fixture))),
                {},
                u"script (%1)"_s.arg(settings.fixture)};
    }
    if (settings.engine == "openai"_L1) {
        QString error;
        std::optional<UpstreamAddress> address = UpstreamAddress::parse(settings.openaiBaseUrl, &error);
        if (!address)
            return {nullptr, u"--openai-base-url: "_s + error, {}};
        const QString description = u"openai (%1%2, model %3)"_s.arg(
            address->display, QString::fromStdString(address->pathPrefix), settings.openaiModel);
        OpenAiConfig config{std::move(*address), settings.openaiApiKey.toStdString(), settings.openaiModel,
                            std::chrono::seconds(settings.upstreamTimeoutSeconds),
                            std::chrono::seconds(std::min(10, settings.upstreamTimeoutSeconds))};
        return {std::make_unique<OpenAiEngine>(std::move(config)), {}, description};
    }
    return {std::make_unique<OfflineEngine>(settings.dictionaryDirectory,
                                            std::chrono::milliseconds(settings.offlineDelayMs)),
            {},
            u"offline (dictionaries in %1)"_s.arg(settings.dictionaryDirectory)};
}

HttpServiceConfig httpServiceConfig(const ServerSettings &settings)
{
    HttpServiceConfig config;
    config.address = settings.listen.toStdString();
    config.port = settings.port;
    config.threads = settings.threads;
    config.maxBodyBytes = static_cast<size_t>(settings.maxBodyBytes);
    config.maxPromptChars = settings.maxPromptChars;
    config.maxRequestsPerClient = settings.maxRequestsPerClient;
    config.audioLimits = {static_cast<size_t>(settings.minAudioBytes), static_cast<size_t>(settings.maxAudioBytes)};
    config.transcriptionTimeout = std::chrono::seconds(settings.transcriptionTimeoutSeconds);
    return config;
}

namespace {

std::vector<std::string> commaList(const QString &text)
{
    std::vector<std::string> items;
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
    const QString dataDirectory =
        settings.dataDirectory.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/quillmere-server"_s
            : settings.dataDirectory;
    result.dataDir = dataDirectory.toStdString();
    result.outboxDir = settings.mailOutbox.toStdString();
    const QString host = settings.listen.contains(u':') ? u"[%1]"_s.arg(settings.listen) : settings.listen;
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
    return result;
}

} // namespace quillmere::server
