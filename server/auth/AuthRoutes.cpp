/*
 * Turns the auth service into HTTP routes under /auth/v1/. Each route runs an admission step on
 * the request head (the apikey check, or nothing for the sign-in link), then a handler parses the
 * body or query, awaits the service and maps its Result to a JSON reply or an error body. Every
 * JSON answer goes out with Cache-Control: no-store, and the HTTP core's own refusals are reworded
 * into the same error shape by refusal. The routes capture the service by reference.
 */
#include "AuthRoutes.h"

#include "AuthService.h"
#include "Crypto.h"
#include "JsonText.h"
#include "Jwt.h"
#include "SessionJson.h"

#include "net/HttpServer.h"
#include "net/Router.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

namespace {

using net::HttpReply;
using net::HttpRequest;
using net::RequestHead;

// Successes and refusals alike pass through here, so no JSON answer of this API may be stored by a
// cache.
HttpReply jsonAnswer(int status, const QJsonObject &body)
{
    HttpReply reply = net::jsonReply(status, json::serialize(body));
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

HttpReply errorAnswer(const ApiError &error)
{
    // For example errors::invalidToken() becomes status 401 with
    // {"error":"invalid_token","error_description":...} and a WWW-Authenticate: Bearer header
    // naming the scheme the client must use.
    HttpReply reply = jsonAnswer(error.status, {{"error"_L1, json::toQString(error.error)},
                                                {"error_description"_L1, json::toQString(error.description)}});
    if (error.status == 401)
        reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// The HTTP core's refusals in this API's words.
HttpReply refusal(const net::RequestError &error)
{
    // 413 and 500 are replaced by this API's own codes and texts; any other status keeps the
    // core's code and message.
    switch (error.status) {
    case 413:
        return errorAnswer(errors::requestTooLarge());
    case 500:
        return errorAnswer(errors::serverError("The request could not be completed"));
    default:
        return errorAnswer({error.status, error.code, error.message});
    }
}

template <typename T, typename ToJson> HttpReply resultAnswer(const Result<T> &result, ToJson toJson)
{
    // On success toJson renders the value under status 200; otherwise the refusal's own status and
    // body are sent.
    return result.ok() ? jsonAnswer(200, toJson(result.value())) : errorAnswer(result.error());
}

// The value of a query parameter given at most once: empty when absent, nullopt when repeated.
std::optional<std::string> singleParam(const RequestHead &head, const char *name)
{
    // A repeated parameter gives nullopt, which compares unequal to every string, so handleToken
    // treats it as an unsupported grant and handleLogout as an unknown scope.
    const std::size_t count = head.parameterCount(name);
    if (count > 1)
        return std::nullopt;
    return count == 1 ? head.parameter(name) : std::string();
}

bool hasApiKey(const RequestHead &head, const std::string &apiKey)
{
    // The key must appear exactly once and is compared in constant time, so the time taken does
    // not depend on how much of a guess matched.
    return head.headerCount("apikey") == 1 && crypto::constantTimeEquals(head.header("apikey"), apiKey);
}

std::optional<std::string> bearerToken(const RequestHead &head)
{
    if (head.headerCount("Authorization") != 1)
        return std::nullopt;
    const std::string value = head.header("Authorization");
    constexpr std::size_t schemeLength = 7; // "Bearer "
    // The scheme is matched case-insensitively by lowering each character and comparing with
    // "bearer "; "BEARER abc" yields "abc", while a bare scheme or a value longer than the scheme
    // plus maxJwtLength is refused.
    if (value.size() <= schemeLength || value.size() > schemeLength + maxJwtLength ||
        !std::equal(value.begin(), value.begin() + schemeLength, "bearer ",
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        return std::nullopt;
    return value.substr(schemeLength);
}

std::string percentEncode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and - . _ ~ pass through; every other byte becomes %XX in uppercase hex,
        // so a space gives %20 and '&' gives %26.
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High nibble first, then low: byte 0xE9 gives %E9.
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

// The fragment of the callback URL: the session, or why there is none.
std::string callbackFragment(const Result<Session> &session)
{
    // Every failure gives the same otp_expired fragment, so the app cannot tell a used link from
    // an unknown one.
    if (!session.ok())
        return "error=access_denied&error_code=otp_expired&error_description=" +
               percentEncode("Sign-in link is invalid or has expired");
    const Session &s = session.value();
    // Each token is percent-encoded so an '&' or '=' inside it cannot split the fields of the
    // fragment.
    return "access_token=" + percentEncode(s.accessToken) + "&refresh_token=" + percentEncode(s.refreshToken) +
           "&expires_in=" + std::to_string(s.expiresIn) + "&expires_at=" + std::to_string(s.expiresAt) +
           "&token_type=bearer";
}

asio::awaitable<net::Admission> admitWithApiKey(const AuthService &service, const RequestHead &head)
{
    net::Admission admission;
    // Leaving refusal unset admits the request.
    if (!hasApiKey(head, service.settings().apiKey))
        admission.refusal = errorAnswer({401, "unauthorized", "The apikey header is missing or wrong"});
    co_return admission;
}

// The sign-in link is opened by a browser, which sends no apikey header, so this admission refuses
// no one.
asio::awaitable<net::Admission> admitAnyone(const RequestHead &)
{
    co_return net::Admission{};
}

asio::awaitable<HttpReply> handleOtp(AuthService &service, const HttpRequest &request)
{
    auto parsed = parseOtpRequest(request.body);
    // A body that does not parse is answered here, without calling the service.
    if (!parsed.ok())
        co_return errorAnswer(parsed.error());
    const Result<Done> sent = co_await service.requestEmailCode(std::move(parsed.value()), request.client);
    // Success carries nothing: the client gets 200 with an empty JSON object.
    co_return resultAnswer(sent, [](Done) { return QJsonObject(); });
}

asio::awaitable<HttpReply> handleVerify(AuthService &service, const HttpRequest &request)
{
    auto parsed = parseVerifyRequest(request.body);
    if (!parsed.ok())
        co_return errorAnswer(parsed.error());
    const Result<Session> session = co_await service.verifyEmailCode(std::move(parsed.value()), request.client);
    co_return resultAnswer(session, sessionJson);
}

asio::awaitable<HttpReply> handleToken(AuthService &service, const HttpRequest &request)
{
    // grant_type comes from the query and picks which body parser runs; absent (empty) or repeated
    // values fall through to unsupported_grant_type.
    const auto grant = singleParam(request, "grant_type");
    if (grant == "refresh_token") {
        auto parsed = parseRefreshRequest(request.body);
        if (!parsed.ok())
            co_return errorAnswer(parsed.error());
        const Result<Session> session = co_await service.refresh(std::move(parsed.value()));
        co_return resultAnswer(session, sessionJson);
    }
    if (grant == "id_token") {
        auto parsed = parseIdTokenRequest(request.body);
        if (!parsed.ok())
            co_return errorAnswer(parsed.error());
        const Result<Session> session = co_await service.signInWithGoogle(std::move(parsed.value()));
        co_return resultAnswer(session, sessionJson);
    }
    co_return errorAnswer({400, "unsupported_grant_type", "grant_type must be refresh_token or id_token"});
}

asio::awaitable<HttpReply> handleUser(AuthService &service, const HttpRequest &request)
{
    const auto token = bearerToken(request);
    // A missing, repeated or malformed Authorization header gets the same 401 as a bad token.
    if (!token)
        co_return errorAnswer(errors::invalidToken());
    const Result<User> user = co_await service.currentUser(*token);
    co_return resultAnswer(user, userJson);
}

asio::awaitable<HttpReply> handleLogout(AuthService &service, const HttpRequest &request)
{
    const auto token = bearerToken(request);
    if (!token)
        co_return errorAnswer(errors::invalidToken());
    const auto scopeName = singleParam(request, "scope");
    std::optional<LogoutScope> scope;
    // An absent scope means global; a repeated one is nullopt, matches none of these branches and
    // is refused.
    if (scopeName == "global" || scopeName == "")
        scope = LogoutScope::Global;
    else if (scopeName == "local")
        scope = LogoutScope::Local;
    else if (scopeName == "others")
        scope = LogoutScope::Others;
    if (!scope)
        co_return errorAnswer(errors::invalidRequest("scope must be global, local or others"));
    const Result<Done> result = co_await service.logout(*token, *scope);
    if (!result.ok())
        co_return errorAnswer(result.error());
    // Success is 204 with no body, so this reply skips jsonAnswer and its Cache-Control header.
    HttpReply reply;
    reply.status = 204;
    co_return reply;
}

asio::awaitable<HttpReply> handleSignInLink(AuthService &service, const HttpRequest &request)
{
    HttpReply reply;
    // Link checkers in mail programs look before anyone clicks: a HEAD must not use the link up.
    if (request.method == "HEAD")
        co_return reply;
    // The target is checked before the token, so a link with a disallowed target never reaches
    // verifySignInLink.
    const auto requested = singleParam(request, "redirect_to");
    const auto target = requested ? service.redirectTarget(*requested) : std::nullopt;
    if (!target)
        co_return errorAnswer({400, "redirect_not_allowed", "The redirect target is not allowed"});
    // A token of a form we never send is no link of ours; one that merely is no longer good goes back to the
    // app, which tells the user the link has expired.
    const auto token = singleParam(request, "token");
    if (!token || !isOpaqueToken(*token))
        co_return errorAnswer(errors::invalidRequest("The sign-in link is malformed"));
    const Result<Session> session = co_await service.verifySignInLink(*token);
    // Valid or not, a checked token sends the browser on with 302 to the allowed target; the
    // outcome travels only in the fragment from callbackFragment.
    reply.status = 302;
    reply.headers = {{"Location", *target + '#' + callbackFragment(session)},
                     {"Cache-Control", "no-store"},
                     {"Referrer-Policy", "no-referrer"}};
    co_return reply;
}

using Handler = asio::awaitable<HttpReply> (*)(AuthService &, const HttpRequest &);

// Every route starts with the service's body limit, the apikey admission and the reworded
// refusals; registerAuthRoutes changes two of these for the link.
net::Route route(AuthService &service, std::string path, std::vector<std::string> methods, Handler handler)
{
    net::Route route;
    route.path = std::move(path);
    route.methods = std::move(methods);
    route.maxBodyBytes = service.settings().maxBodyBytes;
    // service is captured by reference and handler by value, so the route works only while service
    // lives.
    route.admit = [&service](const RequestHead &head) { return admitWithApiKey(service, head); };
    route.handle = [&service, handler](const HttpRequest &request) { return handler(service, request); };
    route.refuse = &refusal;
    return route;
}

} // namespace

void registerAuthRoutes(net::HttpServer &server, AuthService &service)
{
    server.addRoute(route(service, "/auth/v1/otp", {"POST"}, &handleOtp));
    server.addRoute(route(service, "/auth/v1/verify", {"POST"}, &handleVerify));
    server.addRoute(route(service, "/auth/v1/token", {"POST"}, &handleToken));
    server.addRoute(route(service, "/auth/v1/user", {"GET"}, &handleUser));
    server.addRoute(route(service, "/auth/v1/logout", {"POST"}, &handleLogout));
    net::Route link = route(service, "/auth/v1/verify-link", {"GET", "HEAD"}, &handleSignInLink);
    // The link carries everything in its query, so it accepts no body bytes, and it admits anyone.
    link.maxBodyBytes = 0;
    link.admit = &admitAnyone;
    server.addRoute(std::move(link));
    // Paths under /auth/v1/ that match no route still go through the apikey admission and the
    // reworded refusals before the not-found answer.
    server.addFallback("/auth/v1/",
                       net::Router::notFound(
                           [&service](const RequestHead &head) { return admitWithApiKey(service, head); }, &refusal));
}

} // namespace quillmere::server::auth
