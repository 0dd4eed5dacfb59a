#include "AuthRoutes.h"

#include "AuthLogging.h"
#include "AuthService.h"
#include "Crypto.h"
#include "JsonText.h"
#include "Jwt.h"
#include "SessionJson.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

namespace {

using httplib::Request;
using httplib::Response;
using Route = std::function<void(const Request &, Response &)>;

void writeJson(Response &res, int status, const QJsonObject &body)
{
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(json::serialize(body), "application/json");
}

void writeError(Response &res, const ApiError &error)
{
    writeJson(
        res, error.status,
        {{"error"_L1, json::toQString(error.error)}, {"error_description"_L1, json::toQString(error.description)}});
    if (error.status == 401)
        res.set_header("WWW-Authenticate", "Bearer");
}

template <typename T, typename ToJson> void writeResult(Response &res, const Result<T> &result, ToJson toJson)
{
    if (result.ok())
        writeJson(res, 200, toJson(result.value()));
    else
        writeError(res, result.error());
}

// The value of a query parameter given at most once: empty when absent, nullopt when repeated.
std::optional<std::string> singleParam(const Request &req, const char *name)
{
    const std::size_t count = req.get_param_value_count(name);
    if (count > 1)
        return std::nullopt;
    return count == 1 ? req.get_param_value(name) : std::string();
}

bool hasApiKey(const Request &req, const std::string &apiKey)
{
    return req.get_header_value_count("apikey") == 1 &&
           crypto::constantTimeEquals(req.get_header_value("apikey"), apiKey);
}

std::optional<std::string> bearerToken(const Request &req)
{
    if (req.get_header_value_count("Authorization") != 1)
        return std::nullopt;
    const std::string value = req.get_header_value("Authorization");
    constexpr std::size_t schemeLength = 7; // "Bearer "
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
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

// The fragment of the callback URL: the session, or why there is none.
std::string callbackFragment(const Result<Session> &session)
{
    if (!session.ok())
        return "error=access_denied&error_code=otp_expired&error_description=" +
               percentEncode("Sign-in link is invalid or has expired");
    const Session &s = session.value();
    return "access_token=" + percentEncode(s.accessToken) + "&refresh_token=" + percentEncode(s.refreshToken) +
           "&expires_in=" + std::to_string(s.expiresIn) + "&expires_at=" + std::to_string(s.expiresAt) +
           "&token_type=bearer";
}

// Common checks and failure handling around every route. Nothing of the request reaches the log.
httplib::Server::Handler guarded(const AuthService &service, bool needsApiKey, Route route)
{
    return [&service, needsApiKey, route = std::move(route)](const Request &req, Response &res) {
        try {
            if (needsApiKey && !hasApiKey(req, service.settings().apiKey))
                return writeError(res, {401, "unauthorized", "The apikey header is missing or wrong"});
            if (req.body.size() > service.settings().maxBodyBytes)
                return writeError(res, {413, "request_too_large", "The request body is too large"});
            route(req, res);
        } catch (const std::exception &error) {
            qCWarning(lcAuth, "%s %s failed: %s", req.method.c_str(), req.path.c_str(), error.what());
            writeError(res, errors::serverError("The request could not be completed"));
        }
    };
}

void handleToken(AuthService &service, const Request &req, Response &res)
{
    const auto grant = singleParam(req, "grant_type");
    if (grant == "refresh_token") {
        const auto request = parseRefreshRequest(req.body);
        if (!request.ok())
            return writeError(res, request.error());
        return writeResult(res, service.refresh(request.value()), sessionJson);
    }
    if (grant == "id_token") {
        const auto request = parseIdTokenRequest(req.body);
        if (!request.ok())
            return writeError(res, request.error());
        return writeResult(res, service.signInWithGoogle(request.value()), sessionJson);
    }
    writeError(res, {400, "unsupported_grant_type", "grant_type must be refresh_token or id_token"});
}

void handleLogout(AuthService &service, const Request &req, Response &res)
{
    const auto token = bearerToken(req);
    if (!token)
        return writeError(res, errors::invalidToken());
    const auto scopeName = singleParam(req, "scope");
    std::optional<LogoutScope> scope;
    if (scopeName == "global" || scopeName == "")
        scope = LogoutScope::Global;
    else if (scopeName == "local")
        scope = LogoutScope::Local;
    else if (scopeName == "others")
        scope = LogoutScope::Others;
    if (!scope)
        return writeError(res, errors::invalidRequest("scope must be global, local or others"));
    const auto result = service.logout(*token, *scope);
    if (!result.ok())
        return writeError(res, result.error());
    res.status = 204;
}

void handleSignInLink(AuthService &service, const Request &req, Response &res)
{
    // Link checkers in mail programs look before anyone clicks: a HEAD must not use the link up.
    if (req.method == "HEAD") {
        res.status = 200;
        return;
    }
    const auto requested = singleParam(req, "redirect_to");
    const auto target = requested ? service.redirectTarget(*requested) : std::nullopt;
    if (!target)
        return writeError(res, {400, "redirect_not_allowed", "The redirect target is not allowed"});
    // A token of a form we never send is no link of ours; one that merely is no longer good goes back to the
    // app, which tells the user the link has expired.
    const auto token = singleParam(req, "token");
    if (!token || !isOpaqueToken(*token))
        return writeError(res, errors::invalidRequest("The sign-in link is malformed"));
    const Result<Session> session = service.verifySignInLink(*token);
    res.status = 302;
    res.set_header("Location", *target + '#' + callbackFragment(session));
    res.set_header("Cache-Control", "no-store");
    res.set_header("Referrer-Policy", "no-referrer");
}

} // namespace

void registerAuthRoutes(httplib::Server &server, AuthService &service)
{
    server.Post("/auth/v1/otp", guarded(service, true, [&service](const Request &req, Response &res) {
                    const auto request = parseOtpRequest(req.body);
                    if (!request.ok())
                        return writeError(res, request.error());
                    writeResult(res, service.requestEmailCode(request.value(), req.remote_addr),
                                [](Done) { return QJsonObject(); });
                }));
    server.Post("/auth/v1/verify", guarded(service, true, [&service](const Request &req, Response &res) {
                    const auto request = parseVerifyRequest(req.body);
                    if (!request.ok())
                        return writeError(res, request.error());
                    writeResult(res, service.verifyEmailCode(request.value()), sessionJson);
                }));
    server.Post("/auth/v1/token", guarded(service, true, [&service](const Request &req, Response &res) {
                    handleToken(service, req, res);
                }));
    server.Get("/auth/v1/user", guarded(service, true, [&service](const Request &req, Response &res) {
                   const auto token = bearerToken(req);
                   if (!token)
                       return writeError(res, errors::invalidToken());
                   writeResult(res, service.currentUser(*token), userJson);
               }));
    server.Post("/auth/v1/logout", guarded(service, true, [&service](const Request &req, Response &res) {
                    handleLogout(service, req, res);
                }));
    server.Get("/auth/v1/verify-link", guarded(service, false, [&service](const Request &req, Response &res) {
                   handleSignInLink(service, req, res);
               }));
}

} // namespace quillmere::server::auth
