#pragma once

namespace quillmere::server::net {
class HttpServer;
}

namespace quillmere::server::auth {

class AuthService;

// Adds the /auth/v1/* routes: otp, verify, token (grant_type refresh_token or id_token), user, logout, and
// verify-link, the sign-in link of the code e-mail, plus the answer for other paths under /auth/v1/. Every route
// but the link, which a browser opens, wants the header "apikey" with the public key, checked before the body is
// read. The service must outlive the server's use of the routes.
void registerAuthRoutes(net::HttpServer &server, AuthService &service);

} // namespace quillmere::server::auth
