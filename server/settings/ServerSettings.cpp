#include "ServerSettings.h"

#include <functional>
#include <limits>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

using Apply = std::function<QString(ServerSettings &, const QString &)>;

struct Option {
    QString flag;
    QString variable;
    QString valueName;
    QString defaultValue; // as applied when neither flag nor variable is given; empty: no default
    QString help;
    Apply apply;
};

Apply text(QString ServerSettings::*field)
{
    return [field](ServerSettings &settings, const QString &value) {
        settings.*field = value;
        return QString();
    };
}

template <typename Number> Apply number(Number ServerSettings::*field, qint64 minimum, qint64 maximum)
{
    return [field, minimum, maximum](ServerSettings &settings, const QString &value) {
        bool ok = false;
        const qint64 parsed = value.toLongLong(&ok);
        if (!ok || parsed < minimum || parsed > maximum)
            return u"must be a whole number from %1 to %2"_s.arg(minimum).arg(maximum);
        settings.*field = static_cast<Number>(parsed);
        return QString();
    };
}

Apply oneOf(QString ServerSettings::*field, QStringList allowed)
{
    return [field, allowed](ServerSettings &settings, const QString &value) {
        if (!allowed.contains(value))
            return u"must be one of: %1"_s.arg(allowed.join(u", "_s));
        settings.*field = value;
        return QString();
    };
}

const QList<Option> &options()
{
    constexpr qint64 kIntMax = std::numeric_limits<int>::max();
    static const QList<Option> list{
        {u"--listen"_s, u"QUILLMERE_SERVER_LISTEN"_s, u"ADDRESS"_s, u"127.0.0.1"_s,
         u"Address to listen on. Keep the loopback address unless other machines must reach the server."_s,
         text(&ServerSettings::listen)},
        {u"--port"_s, u"QUILLMERE_SERVER_PORT"_s, u"N"_s, QString::number(QUILLMERE_DEFAULT_BACKEND_PORT),
         u"Port to listen on; 0 picks a free one. The first line on standard output is "
         u"\"listening on http://HOST:PORT\"."_s,
         number(&ServerSettings::port, 0, 65535)},
        {u"--engine"_s,
         u"QUILLMERE_SERVER_ENGINE"_s,
         u"NAME"_s,
         {},
         u"What answers writing requests: openai (an OpenAI-compatible provider), offline (Hunspell "
         u"proofreading, extractive summaries, lists, emoji) or script (plays --fixture). Default: openai when "
         u"--openai-base-url is set, else offline."_s,
         oneOf(&ServerSettings::engine, {u"openai"_s, u"offline"_s, u"script"_s})},
        {u"--fixture"_s,
         u"QUILLMERE_SERVER_FIXTURE"_s,
         u"FILE"_s,
         {},
         u"Script for the script engine (format in server/README.md)."_s,
         text(&ServerSettings::fixture)},
        {u"--public-key"_s, u"QUILLMERE_PUBLIC_KEY"_s, u"KEY"_s, QStringLiteral(QUILLMERE_DEFAULT_PUBLIC_KEY),
         u"The deployment's public API key, accepted as \"Authorization: Bearer KEY\". The default is the "
         u"one the application uses out of the box."_s,
         text(&ServerSettings::publicKey)},
        {u"--openai-base-url"_s,
         u"QUILLMERE_OPENAI_BASE_URL"_s,
         u"URL"_s,
         {},
         u"Base URL of an OpenAI-compatible API, e.g. https://api.openai.com/v1, http://127.0.0.1:11434/v1 "
         u"(Ollama) or http://127.0.0.1:8080/v1 (llama.cpp server)."_s,
         text(&ServerSettings::openaiBaseUrl)},
        {u"--openai-api-key"_s,
         u"QUILLMERE_OPENAI_API_KEY"_s,
         u"KEY"_s,
         {},
         u"API key for the provider (prefer the environment variable: flags show in process lists). Local "
         u"servers need none."_s,
         text(&ServerSettings::openaiApiKey)},
        {u"--openai-model"_s, u"QUILLMERE_OPENAI_MODEL"_s, u"NAME"_s, u"gpt-4o-mini"_s,
         u"Model name sent to the provider, e.g. llama3.2 for Ollama."_s, text(&ServerSettings::openaiModel)},
        {u"--upstream-timeout"_s, u"QUILLMERE_UPSTREAM_TIMEOUT"_s, u"SECONDS"_s, u"120"_s,
         u"How long the provider may stay silent (before its first token or between two) before the request "
         u"fails."_s,
         number(&ServerSettings::upstreamTimeoutSeconds, 1, 3600)},
        {u"--dictionaries"_s, u"QUILLMERE_DICTIONARY_DIR"_s, u"DIR"_s, u"/usr/share/hunspell"_s,
         u"Folder of Hunspell dictionaries (.aff/.dic) for offline proofreading."_s,
         text(&ServerSettings::dictionaryDirectory)},
        {u"--offline-delay"_s, u"QUILLMERE_OFFLINE_DELAY_MS"_s, u"MS"_s, u"15"_s,
         u"Pause between the pieces of an offline answer."_s, number(&ServerSettings::offlineDelayMs, 0, 10'000)},
        {u"--threads"_s, u"QUILLMERE_SERVER_THREADS"_s, u"N"_s, u"256"_s,
         u"Connection threads. Every open stream holds one, so this caps the concurrent streams."_s,
         number(&ServerSettings::threads, 1, 10'000)},
        {u"--max-body-bytes"_s, u"QUILLMERE_MAX_BODY_BYTES"_s, u"N"_s, QString::number(40 * 1024 * 1024),
         u"Largest request body accepted (a Base64 recording is a third larger than the recording)."_s,
         number(&ServerSettings::maxBodyBytes, 1024, std::numeric_limits<qint64>::max())},
        {u"--max-prompt-chars"_s, u"QUILLMERE_MAX_PROMPT_CHARS"_s, u"N"_s, u"200000"_s,
         u"Longest prompt, instruction or text accepted, in characters."_s,
         number(&ServerSettings::maxPromptChars, 1, kIntMax)},
        {u"--max-requests-per-client"_s, u"QUILLMERE_MAX_REQUESTS_PER_CLIENT"_s, u"N"_s, u"16"_s,
         u"Requests one client address may have open at once; more are answered 429."_s,
         number(&ServerSettings::maxRequestsPerClient, 1, kIntMax)},
        {u"--transcription-engine"_s, u"QUILLMERE_TRANSCRIPTION_ENGINE"_s, u"NAME"_s, u"offline"_s,
         u"Speech recognition: offline (PocketSphinx) or openai (an OpenAI-compatible /audio/transcriptions)."_s,
         oneOf(&ServerSettings::transcriptionEngine, {u"offline"_s, u"openai"_s})},
        {u"--transcription-base-url"_s,
         u"QUILLMERE_TRANSCRIPTION_BASE_URL"_s,
         u"URL"_s,
         {},
         u"Base URL for the openai transcription engine; default: --openai-base-url."_s,
         text(&ServerSettings::transcriptionBaseUrl)},
        {u"--transcription-api-key"_s,
         u"QUILLMERE_TRANSCRIPTION_API_KEY"_s,
         u"KEY"_s,
         {},
         u"API key for the transcription endpoint; default: --openai-api-key."_s,
         text(&ServerSettings::transcriptionApiKey)},
        {u"--transcription-model"_s, u"QUILLMERE_TRANSCRIPTION_MODEL"_s, u"NAME"_s, u"whisper-1"_s,
         u"Model name for the openai transcription engine."_s, text(&ServerSettings::transcriptionModel)},
        {u"--speech-model"_s,
         u"QUILLMERE_SPEECH_MODEL_DIR"_s,
         u"DIR"_s,
         {},
         u"PocketSphinx model folder for offline transcription; default: Debian's en-us model."_s,
         text(&ServerSettings::speechModelDirectory)},
        {u"--min-audio-bytes"_s, u"QUILLMERE_MIN_AUDIO_BYTES"_s, u"N"_s, u"1024"_s,
         u"Smallest recording accepted; smaller ones are answered audio_size_out_of_bounds."_s,
         number(&ServerSettings::minAudioBytes, 0, std::numeric_limits<qint64>::max())},
        {u"--max-audio-bytes"_s, u"QUILLMERE_MAX_AUDIO_BYTES"_s, u"N"_s, QString::number(25 * 1024 * 1024),
         u"Largest recording accepted; larger ones are answered audio_size_out_of_bounds."_s,
         number(&ServerSettings::maxAudioBytes, 1, std::numeric_limits<qint64>::max())},
        {u"--transcription-timeout"_s, u"QUILLMERE_TRANSCRIPTION_TIMEOUT"_s, u"SECONDS"_s, u"120"_s,
         u"How long one transcription may take before it is answered 504."_s,
         number(&ServerSettings::transcriptionTimeoutSeconds, 1, 3600)},
        {u"--transcription-workers"_s, u"QUILLMERE_TRANSCRIPTION_WORKERS"_s, u"N"_s, u"2"_s,
         u"Transcriptions run at the same time; more wait in line."_s,
         number(&ServerSettings::transcriptionWorkers, 1, 64)},
        {u"--data-dir"_s, u"QUILLMERE_SERVER_DATA_DIR"_s, u"DIR"_s, QString(),
         u"Where accounts, sessions and the token-signing secret are kept; default: "
         u"$XDG_DATA_HOME/quillmere-server."_s,
         text(&ServerSettings::dataDirectory)},
        {u"--mail-outbox"_s, u"QUILLMERE_MAIL_OUTBOX"_s, u"DIR"_s, QString(),
         u"Without SMTP, sign-in e-mails are written here, one file each; default: DATA_DIR/outbox."_s,
         text(&ServerSettings::mailOutbox)},
        {u"--public-url"_s, u"QUILLMERE_SERVER_PUBLIC_URL"_s, u"URL"_s, QString(),
         u"How a browser reaches this server, for the sign-in links in e-mails; default: "
         u"http://LISTEN:PORT."_s,
         text(&ServerSettings::publicUrl)},
        {u"--smtp-host"_s, u"QUILLMERE_SMTP_HOST"_s, u"HOST"_s, QString(),
         u"Send sign-in e-mails through this SMTP server instead of the outbox folder."_s,
         text(&ServerSettings::smtpHost)},
        {u"--smtp-port"_s, u"QUILLMERE_SMTP_PORT"_s, u"N"_s, u"587"_s,
         u"SMTP port: 465 speaks TLS at once, others must offer STARTTLS."_s,
         number(&ServerSettings::smtpPort, 1, 65535)},
        {u"--smtp-sender"_s, u"QUILLMERE_SMTP_SENDER"_s, u"ADDRESS"_s, u"no-reply@localhost"_s,
         u"From address of sign-in e-mails."_s, text(&ServerSettings::smtpSender)},
        {u"--smtp-user"_s, u"QUILLMERE_SMTP_USER"_s, u"NAME"_s, QString(), u"SMTP user name."_s,
         text(&ServerSettings::smtpUser)},
        {u"--smtp-password"_s, u"QUILLMERE_SMTP_PASSWORD"_s, u"PASSWORD"_s, QString(),
         u"SMTP password (prefer the environment variable: flags show in process lists)."_s,
         text(&ServerSettings::smtpPassword)},
        {u"--google-client-ids"_s, u"QUILLMERE_GOOGLE_CLIENT_IDS"_s, u"IDS"_s, QString(),
         u"Comma-separated OAuth client ids whose Google ID tokens may sign in; none: Google sign-in is "
         u"refused."_s,
         text(&ServerSettings::googleClientIds)},
        {u"--google-keys"_s, u"QUILLMERE_GOOGLE_KEYS"_s, u"URL|FILE"_s, u"https://www.googleapis.com/oauth2/v3/certs"_s,
         u"Where Google's token-signing keys (JWKS) come from: a URL or a local file."_s,
         text(&ServerSettings::googleKeys)},
        {u"--redirect-allow-list"_s, u"QUILLMERE_REDIRECT_ALLOW_LIST"_s, u"URLS"_s, u"quillmere://auth-callback"_s,
         u"Comma-separated targets a sign-in link may redirect to; the first is the default."_s,
         text(&ServerSettings::redirectAllowList)},
    };
    return list;
}

QString checkCombination(ServerSettings &settings)
{
    if (settings.engine.isEmpty())
        settings.engine = settings.openaiBaseUrl.isEmpty() ? u"offline"_s : u"openai"_s;
    if (settings.engine == "script"_L1 && settings.fixture.isEmpty())
        return u"the script engine needs --fixture FILE"_s;
    if (settings.engine == "openai"_L1 && settings.openaiBaseUrl.isEmpty())
        return u"the openai engine needs --openai-base-url URL (or QUILLMERE_OPENAI_BASE_URL)"_s;
    if (settings.transcriptionBaseUrl.isEmpty())
        settings.transcriptionBaseUrl = settings.openaiBaseUrl;
    if (settings.transcriptionApiKey.isEmpty())
        settings.transcriptionApiKey = settings.openaiApiKey;
    if (settings.transcriptionEngine == "openai"_L1 && settings.transcriptionBaseUrl.isEmpty())
        return u"the openai transcription engine needs --transcription-base-url or --openai-base-url"_s;
    if (settings.minAudioBytes > settings.maxAudioBytes)
        return u"--min-audio-bytes is larger than --max-audio-bytes"_s;
    if (settings.publicKey.isEmpty())
        return u"--public-key must not be empty"_s;
    return {};
}

} // namespace

SettingsOutcome parseServerSettings(const QStringList &arguments, const QProcessEnvironment &environment)
{
    SettingsOutcome outcome;
    const auto apply = [&outcome](const Option &option, const QString &value, const QString &source) {
        const QString problem = option.apply(outcome.settings, value);
        if (!problem.isEmpty() && outcome.error.isEmpty())
            outcome.error = u"%1 %2"_s.arg(source, problem);
    };
    for (const Option &option : options()) {
        if (!option.defaultValue.isEmpty())
            option.apply(outcome.settings, option.defaultValue);
        if (environment.contains(option.variable))
            apply(option, environment.value(option.variable), option.variable);
    }
    for (qsizetype i = 0; i < arguments.size() && outcome.error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == "--help"_L1 || argument == "-h"_L1) {
            outcome.helpRequested = true;
            return outcome;
        }
        const QString flag = argument.section(u'=', 0, 0);
        const auto option = std::find_if(options().begin(), options().end(),
                                         [&flag](const Option &candidate) { return candidate.flag == flag; });
        if (option == options().end()) {
            outcome.error = u"unknown option \"%1\" (see --help)"_s.arg(argument);
            break;
        }
        if (argument.contains(u'=')) {
            apply(*option, argument.section(u'=', 1), flag);
        } else if (i + 1 < arguments.size()) {
            apply(*option, arguments.at(++i), flag);
        } else {
            outcome.error = u"%1 needs a value"_s.arg(flag);
        }
    }
    if (outcome.error.isEmpty())
        outcome.error = checkCombination(outcome.settings);
    return outcome;
}

QString settingsHelp()
{
    QString help = u"Usage: quillmere-server [OPTION VALUE]...\n\n"
                   u"The Quillmere backend: the AI writing function (/functions/v1/rewrite) and the transcription "
                   u"function (/functions/v1/transcribe).\nEvery option can also be given as the environment "
                   u"variable named in brackets; a flag wins over its variable.\n\n"_s;
    for (const Option &option : options()) {
        help += u"  %1 %2  [%3]\n"_s.arg(option.flag, option.valueName, option.variable);
        help += u"      "_s + option.help;
        if (!option.defaultValue.isEmpty())
            help += u" Default: %1."_s.arg(option.defaultValue);
        help += u'\n';
    }
    help += u"  --help\n      Show this text.\n"_s;
    return help;
}

} // namespace quillmere::server
