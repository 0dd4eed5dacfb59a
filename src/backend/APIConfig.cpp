/*
 * Builds the backend configuration from compiled-in defaults, overridden by the preferences and
 * then by the environment, and checks each URL before accepting it. load() reads every value
 * through setting(), sends the project URL through setProjectUrl() and both Google URLs through
 * httpUrlProblem(), and returns the first problem text in place of a config. setProjectUrl()
 * stores the URL without a path, and endpoint() relies on that.
 */
#include "APIConfig.h"

#include "ObfuscatedText.h"
#include "platform/Preferences.h"

#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace quillmere::backend {

namespace {

// Byte tables built at compile time from the build's deployment macros, and decoded only when
// first used below.
constexpr auto kDefaultPublicKey = obfuscate(QUILLMERE_DEFAULT_PUBLIC_KEY);
constexpr auto kDefaultGoogleClientId = obfuscate(QUILLMERE_DEFAULT_GOOGLE_CLIENT_ID);

// Built once and kept for the life of the process.
const QString &defaultPublicKey()
{
    static const QString key = kDefaultPublicKey.decode();
    return key;
}

const QString &defaultGoogleClientId()
{
    static const QString id = kDefaultGoogleClientId.decode();
    return id;
}

// The environment wins over the preference, which wins over the built-in value.
QString setting(const platform::Preferences &preferences, const QProcessEnvironment &environment,
                const QString &preferenceKey, const QString &variable, const QString &fallback)
{
    // An empty environment variable counts as unset, so it cannot blank out a preference; an empty
    // preference falls back in the same way.
    const QString fromEnvironment = environment.value(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromPreferences = preferences.string(preferenceKey).value_or(QString());
    return fromPreferences.isEmpty() ? fallback : fromPreferences;
}

bool isLoopback(const QString &host)
{
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString httpUrlProblem(const QString &what, const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return what + " is not an absolute URL: "_L1 + url.toDisplayString();
    const QString scheme = url.scheme().toLower();
    if (scheme != "https"_L1 && scheme != "http"_L1)
        return what + " must be an http or https URL: "_L1 + url.toDisplayString();
    if (scheme == "http"_L1 && !isLoopback(url.host()))
        return what + " must use https unless it is on this machine: "_L1 + url.toDisplayString();
    return {};
}

} // namespace

APIConfig APIConfig::defaults()
{
    APIConfig config;
    config.m_projectUrl = QUrl(u"http://127.0.0.1:"_s + QString::number(QUILLMERE_DEFAULT_BACKEND_PORT));
    config.m_publicKey = defaultPublicKey();
    config.m_googleClientId = defaultGoogleClientId();
    config.m_googleAuthorizationUrl = QUrl(u"https://accounts.google.com/o/oauth2/v2/auth"_s);
    config.m_googleTokenUrl = QUrl(u"https://oauth2.googleapis.com/token"_s);
    return config;
}

BackendReach APIConfig::reach() const
{
    // setProjectUrl has already limited any scheme other than https to http, so only the host
    // decides between the other two cases.
    if (m_projectUrl.scheme().compare("https"_L1, Qt::CaseInsensitive) == 0)
        return BackendReach::encrypted;
    return isLoopback(m_projectUrl.host()) ? BackendReach::thisComputer : BackendReach::unprotected;
}

std::variant<APIConfig, QString> APIConfig::load(const platform::Preferences &preferences,
                                                 const QProcessEnvironment &environment)
{
    APIConfig config = defaults();
    const auto read = [&](const QString &key, const QString &variable, const QString &fallback) {
        return setting(preferences, environment, key, variable, fallback);
    };
    // The fallback is the default URL as text, so even with nothing set the value goes through the
    // same checks as an override.
    const QString projectUrl = read(u"backendURL"_s, u"QUILLMERE_BACKEND_URL"_s, config.m_projectUrl.toString());
    // StrictMode leaves a malformed string as an invalid QUrl for projectUrlProblem to reject,
    // instead of letting Qt repair it.
    if (QString problem = config.setProjectUrl(QUrl(projectUrl, QUrl::StrictMode)); !problem.isEmpty())
        return problem;
    config.m_publicKey = read(u"backendPublicKey"_s, u"QUILLMERE_PUBLIC_KEY"_s, config.m_publicKey);
    config.m_googleClientId = read(u"googleClientID"_s, u"QUILLMERE_GOOGLE_CLIENT_ID"_s, config.m_googleClientId);
    config.m_googleClientSecret = read(u"googleClientSecret"_s, u"QUILLMERE_GOOGLE_CLIENT_SECRET"_s, {});
    config.m_googleAuthorizationUrl =
        QUrl(read(u"googleAuthURL"_s, u"QUILLMERE_GOOGLE_AUTH_URL"_s, config.m_googleAuthorizationUrl.toString()),
             QUrl::StrictMode);
    config.m_googleTokenUrl =
        QUrl(read(u"googleTokenURL"_s, u"QUILLMERE_GOOGLE_TOKEN_URL"_s, config.m_googleTokenUrl.toString()),
             QUrl::StrictMode);
    // These two get only the general http(s) checks, so unlike the project URL they may carry a
    // path.
    for (const auto &[what, url] : {std::pair{u"the Google authorisation URL"_s, config.m_googleAuthorizationUrl},
                                    std::pair{u"the Google token URL"_s, config.m_googleTokenUrl}}) {
        if (QString problem = httpUrlProblem(what, url); !problem.isEmpty())
            return u"APIConfig: "_s + problem;
    }
    return config;
}

QString APIConfig::projectUrlProblem(const QUrl &url)
{
    if (QString problem = httpUrlProblem(u"the project URL"_s, url); !problem.isEmpty())
        return problem;
    // A lone '/' is allowed because setProjectUrl drops it; a longer path would be overwritten by
    // endpoint().
    if (!url.path().isEmpty() && url.path() != "/"_L1)
        return u"the project URL must not have a path: "_s + url.toDisplayString();
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return u"the project URL must be scheme, host and port only: "_s + url.toDisplayString();
    return {};
}

QString APIConfig::setProjectUrl(const QUrl &url)
{
    if (QString problem = projectUrlProblem(url); !problem.isEmpty())
        return u"APIConfig: bad project URL: "_s + problem;
    m_projectUrl = url.adjusted(QUrl::StripTrailingSlash);
    m_projectUrl.setPath({});
    return {};
}

QUrl APIConfig::endpoint(const QString &path) const
{
    QUrl url = m_projectUrl;
    url.setPath(path);
    return url;
}

} // namespace quillmere::backend
