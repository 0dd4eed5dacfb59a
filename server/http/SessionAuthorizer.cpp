/*
 * Checks an Authorization value: the public key gives an empty account name, a Bearer token gets
 * the account service's answer, looked up on a worker, and anything else is refused with nullopt.
 */
#include "SessionAuthorizer.h"

#include "auth/AuthService.h"
#include "net/WorkerPool.h"

namespace quillmere::server {

namespace {
constexpr std::string_view kScheme = "Bearer ";
}

SessionAuthorizer::SessionAuthorizer(std::string publicKey, net::WorkerPool &workers)
    : m_publicKey(std::move(publicKey)), m_workers(workers)
{
}

asio::awaitable<std::optional<std::string>> SessionAuthorizer::authorize(std::string authorization) const
{
    if (m_publicKey.matches(authorization))
        co_return std::string();
    if (m_accounts == nullptr || !authorization.starts_with(kScheme))
        co_return std::nullopt;
    std::string token = authorization.substr(kScheme.size());
    // The lambda's reference to token stays valid because this frame waits here until the worker
    // answers.
    co_return co_await m_workers.run([this, &token] { return m_accounts->accountOf(token); });
}

} // namespace quillmere::server
