#include "ServerAssembly.h"

#include "engines/offline/OfflineEngine.h"
#include "engines/openai/OpenAiEngine.h"
#include "engines/script/ScriptEngine.h"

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

} // namespace quillmere::server
