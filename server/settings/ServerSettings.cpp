/*
 * Builds ServerSettings from defaults, environment variables and command-line flags, all driven by
 * one static table of Option entries that also produces the --help text. Each Option pairs a flag
 * and a variable with an Apply function made by text, number, listOf or oneOf. That function
 * writes one field and returns an error text, which is empty on success. parseServerSettings
 * applies each option's default and then its variable, then walks the arguments so that a flag
 * overrides both. Finally checkCombination fills derived defaults and refuses settings that
 * contradict each other; only the first error is kept.
 */
#include "ServerSettings.h"

#include "net/ClientAddress.h"

#include <QSet>

#include <functional>
#include <limits>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

using Apply = std::function<QString(ServerSettings &, const QString &)>;

// One row of the table: flag and variable name the same setting, valueName and help appear only in
// --help, and apply parses and stores the value.
struct Option {
    QString flag;
    QString variable;
    QString valueName;
    QString defaultValue; // as applied when neither flag nor variable is given; empty: no default
    QString help;
    // Returns an empty string when the value was accepted; any other string is the reason it was
    // not, which parseServerSettings prefixes with the flag or variable.
    Apply apply;
    // Set for an option that may be given several times: the values collect here, and the flags replace what
    // the variable said.
    QStringList ServerSettings::*list = nullptr;
};

// Accepts any string, empty included, so options built with it never report a problem.
Apply text(QString ServerSettings::*field)
{
    return [field](ServerSettings &settings, const QString &value) {
        settings.*field = value;
        return QString();
    };
}

// The parsed qint64 is compared with the range before it is cast to Number: --port 70000 is
// refused with "must be a whole number from 0 to 65535".
template <typename Number> Apply number(Number ServerSettings::*field, qint64 minimum, qint64 maximum)
{
    return [field, minimum, maximum](ServerSettings &settings, const QString &value) {
        bool ok = false;
        // A value with trailing letters such as "12s" or a decimal such as "1.5" leaves ok false
        // and is refused.
        const qint64 parsed = value.toLongLong(&ok);
        if (!ok || parsed < minimum || parsed > maximum)
            return u"must be a whole number from %1 to %2"_s.arg(minimum).arg(maximum);
        // Reached only after the range check, so a refused value leaves the field as it was.
        settings.*field = static_cast<Number>(parsed);
        return QString();
    };
}

// Each value a comma-separated list; `check` says what is wrong with one item.
Apply listOf(QStringList ServerSettings::*field, std::function<QString(const QString &)> check)
{
    // Values are appended to what the field already holds, so several occurrences accumulate;
    // clearing before the first flag is parseServerSettings' job. The first bad item stops the
    // loop, leaving the items before it already appended.
    return [field, check](ServerSettings &settings, const QString &value) {
        for (const QString &item : value.split(u',', Qt::SkipEmptyParts)) {
            const QString trimmed = item.trimmed();
            if (trimmed.isEmpty())
                continue;
            if (const QString problem = check(trimmed); !problem.isEmpty())
                return problem;
            (settings.*field).append(trimmed);
        }
        return QString();
    };
}

// Checks one entry by parsing it as a one-item proxy list; only success matters, and the resulting
// resolver is discarded.
QString checkProxy(const QString &entry)
{
    std::string error;
    if (!net::ClientAddressResolver::parse({entry.toStdString()}, net::ForwardedHeader::xForwardedFor, &error))
        return QString::fromStdString(error);
    return {};
}

QString checkHostName(const QString &name)
{
    if (name.contains(u'/') || name.contains(u' ') || name.contains(u'@'))
        return u"\"%1\" is not a host name"_s.arg(name);
    return {};
}

// The match is exact and case-sensitive, so "OpenAI" is refused for --engine.
Apply oneOf(QString ServerSettings::*field, QStringList allowed)
{
    return [field, allowed](ServerSettings &settings, const QString &value) {
        if (!allowed.contains(value))
            return u"must be one of: %1"_s.arg(allowed.join(u", "_s));
        settings.*field = value;
        return QString();
    };
}

// Built once on the first call and shared afterwards. Its order is the order in which defaults and
// variables are applied, and the order of --help.
const QList<Option> &options()
{
    // The upper bound used for counts and rates that have no natural maximum.
    constexpr qint64 kIntMax = std::numeric_limits<int>::max();
    // --engine has no default so that checkCombination can choose openai or offline by whether a
    // base URL is set. Options whose default is empty keep whatever ServerSettings starts with.
    // --trusted-proxy and --allowed-host are the only rows with a list member, so only they
    // collect repeated flags.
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
        {u"--worker-threads"_s, u"QUILLMERE_WORKER_THREADS"_s, u"N"_s, u"4"_s,
         u"Threads for the work that would hold up the network thread: sign-in (database, hashing), offline "
         u"proofreading, reading large request bodies. Connections and streams hold no thread."_s,
         number(&ServerSettings::workerThreads, 1, 256)},
        {u"--max-connections"_s, u"QUILLMERE_MAX_CONNECTIONS"_s, u"N"_s, u"10000"_s,
         u"Open connections at most (fewer when the open-file limit is lower). At the limit a new connection "
         u"replaces the oldest idle or the slowest one still sending its request; when every connection is being "
         u"answered it is refused with 503."_s,
         number(&ServerSettings::maxConnections, 1, 1'000'000)},
        {u"--max-header-bytes"_s, u"QUILLMERE_MAX_HEADER_BYTES"_s, u"N"_s, u"16384"_s,
         u"Largest request line and headers together (longer request line: 414, headers: 431)."_s,
         number(&ServerSettings::maxHeaderBytes, 1024, 1024 * 1024)},
        {u"--header-timeout"_s, u"QUILLMERE_HEADER_TIMEOUT"_s, u"SECONDS"_s, u"10"_s,
         u"Time from a request's first byte to the end of its headers; also the time a body gets before "
         u"--min-body-rate counts."_s,
         number(&ServerSettings::headerTimeoutSeconds, 1, 3600)},
        {u"--idle-timeout"_s, u"QUILLMERE_IDLE_TIMEOUT"_s, u"SECONDS"_s, u"30"_s,
         u"How long a kept-alive connection may wait for its next request."_s,
         number(&ServerSettings::idleTimeoutSeconds, 1, 3600)},
        {u"--min-body-rate"_s, u"QUILLMERE_MIN_BODY_RATE"_s, u"BYTES"_s, u"4096"_s,
         u"Slowest a request body may arrive, in bytes per second on average; slower clients are disconnected."_s,
         number(&ServerSettings::minBodyBytesPerSecond, 1, kIntMax)},
        {u"--send-timeout"_s, u"QUILLMERE_SEND_TIMEOUT"_s, u"SECONDS"_s, u"30"_s,
         u"How long a client may leave one write of an answer untaken before it is disconnected."_s,
         number(&ServerSettings::sendTimeoutSeconds, 1, 3600)},
        {u"--max-prompt-chars"_s, u"QUILLMERE_MAX_PROMPT_CHARS"_s, u"N"_s, u"200000"_s,
         u"Longest prompt, instruction or text accepted, in characters."_s,
         number(&ServerSettings::maxPromptChars, 1, kIntMax)},
        {u"--max-requests-per-client"_s, u"QUILLMERE_MAX_REQUESTS_PER_CLIENT"_s, u"N"_s, u"16"_s,
         u"Requests one client address, and one signed-in account, may have open at once; more are answered "
         u"429."_s,
         number(&ServerSettings::maxRequestsPerClient, 1, kIntMax)},
        {u"--trusted-proxy"_s,
         u"QUILLMERE_TRUSTED_PROXIES"_s,
         u"ADDRESS|CIDR"_s,
         {},
         u"A reverse proxy in front of the server (repeatable; the variable takes a comma-separated list). Only "
         u"for requests from these peers is the client's address taken from the --forwarded-header; every limit "
         u"per client then applies to that address."_s,
         listOf(&ServerSettings::trustedProxies, &checkProxy),
         &ServerSettings::trustedProxies},
        {u"--forwarded-header"_s, u"QUILLMERE_FORWARDED_HEADER"_s, u"NAME"_s, u"x-forwarded-for"_s,
         u"The header the trusted proxies write the client's address into: x-forwarded-for or forwarded (RFC "
         u"7239). The other one is ignored: a proxy passes it on as the client sent it."_s,
         oneOf(&ServerSettings::forwardedHeader, {u"x-forwarded-for"_s, u"forwarded"_s})},
        {u"--allowed-host"_s,
         u"QUILLMERE_ALLOWED_HOSTS"_s,
         u"NAME"_s,
         {},
         u"A further name the server answers for in the Host header (repeatable; the variable takes a "
         u"comma-separated list). Always allowed: localhost, the loopback addresses, the listen address and "
         u"--public-url's host; when listening on all addresses, any address literal. Other names: 421."_s,
         listOf(&ServerSettings::allowedHosts, &checkHostName),
         &ServerSettings::allowedHosts},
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
        {u"--code-requests-per-client"_s, u"QUILLMERE_CODE_REQUESTS_PER_CLIENT"_s, u"N"_s, u"30"_s,
         u"Sign-in codes one client address may ask for in an hour; more are answered 429."_s,
         number(&ServerSettings::codeRequestsPerClient, 1, kIntMax)},
        {u"--code-requests-per-email"_s, u"QUILLMERE_CODE_REQUESTS_PER_EMAIL"_s, u"N"_s, u"5"_s,
         u"Sign-in codes sent to one e-mail address in an hour before --code-email-interval applies."_s,
         number(&ServerSettings::codeRequestsPerEmail, 1, kIntMax)},
        {u"--code-email-interval"_s, u"QUILLMERE_CODE_EMAIL_INTERVAL"_s, u"SECONDS"_s, u"120"_s,
         u"Beyond --code-requests-per-email, one more code to that address each interval: requests from strangers "
         u"slow its owner down but never lock them out."_s,
         number(&ServerSettings::codeEmailIntervalSeconds, 1, 86'400)},
        {u"--verify-requests-per-client"_s, u"QUILLMERE_VERIFY_REQUESTS_PER_CLIENT"_s, u"N"_s, u"30"_s,
         u"Codes one client address may try in an hour; more are answered 429."_s,
         number(&ServerSettings::verifyRequestsPerClient, 1, kIntMax)},
        {u"--code-answer-time"_s, u"QUILLMERE_CODE_ANSWER_MS"_s, u"MS"_s, u"300"_s,
         u"A code request is answered this long after it came, whether the address has an account or not; keep it "
         u"above the time the mail server usually takes. 0: answer as soon as the mail is handed on."_s,
         number(&ServerSettings::codeAnswerMs, 0, 60'000)},
    };
    return list;
}

// Runs after every value is applied and may change the settings. It fills the engine and the
// transcription base URL and key before it checks anything. The transcription fallbacks are copied
// before the openai transcription check, so --openai-base-url alone satisfies that check.
QString checkCombination(ServerSettings &settings)
{
    // With QUILLMERE_OPENAI_BASE_URL set and no --engine the engine becomes openai; with neither
    // it becomes offline.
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
    // Each number option is range-checked on its own, so the pair is compared here:
    // --min-audio-bytes 2000 with --max-audio-bytes 1000 passes both ranges but fails this.
    if (settings.minAudioBytes > settings.maxAudioBytes)
        return u"--min-audio-bytes is larger than --max-audio-bytes"_s;
    // text accepts any string, so an empty key given by flag or variable is refused here.
    if (settings.publicKey.isEmpty())
        return u"--public-key must not be empty"_s;
    return {};
}

} // namespace

// Returns the settings with an empty error on success, or the first error otherwise; as soon as
// --help or -h is met it returns with helpRequested set instead.
SettingsOutcome parseServerSettings(const QStringList &arguments, const QProcessEnvironment &environment)
{
    SettingsOutcome outcome;
    // Once an error is recorded, later problems are not reported; the text names where the value
    // came from, e.g. "--port must be a whole number from 0 to 65535".
    const auto apply = [&outcome](const Option &option, const QString &value, const QString &source) {
        const QString problem = option.apply(outcome.settings, value);
        if (!problem.isEmpty() && outcome.error.isEmpty())
            outcome.error = u"%1 %2"_s.arg(source, problem);
    };
    for (const Option &option : options()) {
        // A default goes through the same apply function, but its result is ignored, so a problem
        // in a default is not reported.
        if (!option.defaultValue.isEmpty())
            option.apply(outcome.settings, option.defaultValue);
        // contains() means a variable set to an empty string still applies: QUILLMERE_SERVER_PORT=
        // is refused as not a number, and an empty text variable replaces its default with an
        // empty value.
        if (environment.contains(option.variable))
            apply(option, environment.value(option.variable), option.variable);
    }
    QSet<QString> flagsGiven;
    // The loop does not start, or stops, once an error exists, including one from an environment
    // variable, so flags after that point are not read.
    for (qsizetype i = 0; i < arguments.size() && outcome.error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        // Help is recognised only if it comes before any bad argument; the settings gathered so
        // far are returned without the combination check.
        if (argument == "--help"_L1 || argument == "-h"_L1) {
            outcome.helpRequested = true;
            return outcome;
        }
        // Both --port=8080 and --port 8080 are accepted; section returns the text before the first
        // '=', or the whole argument when it has none.
        const QString flag = argument.section(u'=', 0, 0);
        // Every argument must be a flag from the table, so a bare value or a single-dash option
        // other than -h ends here with an error.
        const auto option = std::find_if(options().begin(), options().end(),
                                         [&flag](const Option &candidate) { return candidate.flag == flag; });
        if (option == options().end()) {
            outcome.error = u"unknown option \"%1\" (see --help)"_s.arg(argument);
            break;
        }
        // The first flag of a list option discards what its variable supplied, and later flags
        // append: QUILLMERE_ALLOWED_HOSTS=a,b with --allowed-host c --allowed-host d yields c and
        // d.
        if (option->list != nullptr && !flagsGiven.contains(flag))
            (outcome.settings.*(option->list)).clear();
        flagsGiven.insert(flag);
        if (argument.contains(u'=')) {
            apply(*option, argument.section(u'=', 1), flag);
        } else if (i + 1 < arguments.size()) {
            apply(*option, arguments.at(++i), flag);
        } else {
            // A flag at the end with no value sets the error, which also ends the loop.
            outcome.error = u"%1 needs a value"_s.arg(flag);
        }
    }
    // The combination check runs only when every value was accepted, so its derived defaults are
    // not filled in after an error.
    if (outcome.error.isEmpty())
        outcome.error = checkCombination(outcome.settings);
    return outcome;
}

// Lists the options in table order with each variable in brackets. The Default note appears only
// for options with a non-empty default, so the help text of --engine and the directory options
// describes its own default.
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
