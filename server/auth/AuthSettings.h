#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::server::auth {

// At most maxRequests within any window; with a pace, one more after each further pace beyond that (the limit
// slows requests down instead of refusing them for the rest of the window).
struct RateLimit {
    int maxRequests = 0;
    std::chrono::seconds window{0};
    std::chrono::seconds pace{0};
};

// Mail goes out over SMTP when host is set; otherwise it is written to the outbox directory.
struct SmtpSettings {
    std::string host;
    int port = 587;
    std::string sender = "no-reply@localhost";
    std::string user;
    std::string password;
    // Port 465 speaks TLS from the start; other ports upgrade with STARTTLS, required unless this is false.
    bool requireTls = true;
};

struct AuthSettings {
    std::filesystem::path dataDir;
    // Empty: generated on first run and kept in <dataDir>/jwt-secret (mode 0600). Otherwise at least 32 bytes.
    std::string jwtSecret;
    std::chrono::seconds accessTokenLifetime = std::chrono::hours(1);
    std::chrono::seconds refreshTokenLifetime = std::chrono::days(30);
    std::chrono::seconds codeLifetime = std::chrono::minutes(10);
    int maxCodeAttempts = 5;
    // Codes sent to one e-mail address: a stranger who asks for many only slows its owner down.
    RateLimit codeRequestsPerAddress{5, std::chrono::hours(1), std::chrono::minutes(2)};
    // Code requests and code guesses from one client address.
    RateLimit codeRequestsPerClient{30, std::chrono::hours(1)};
    RateLimit verifyRequestsPerClient{30, std::chrono::hours(1)};
    // /otp answers this long after the request, whether the address has an account or not, so that its timing
    // tells nothing; a mail still being handed on then goes on in the background. Zero: answer when the mail
    // has been handed on.
    std::chrono::milliseconds codeAnswerTime{300};
    SmtpSettings smtp;
    std::filesystem::path outboxDir; // empty: <dataDir>/outbox
    // An http(s) URL, or the path of a local JWKS file (read again whenever it changes).
    std::string jwksSource = "https://www.googleapis.com/oauth2/v3/certs";
    std::vector<std::string> googleClientIds; // empty: Google sign-in is refused
    // Where this server is reached from the user's browser, e.g. "http://127.0.0.1:47615"; empty: the code
    // e-mail carries no sign-in link.
    std::string callbackBaseUrl;
    std::vector<std::string> redirectAllowList{"quillmere://auth-callback"}; // the first is the default target
    std::string apiKey; // the public key every auth request carries in its "apikey" header; required
    std::size_t maxBodyBytes = 16 * 1024;
};

} // namespace quillmere::server::auth
