/*
 * Routes a request by its path. add stores exact routes keyed by path and addFallback stores
 * prefix routes. find tries the exact map first, then the longest fallback prefix that matches,
 * and finally m_lastResort: a 404 route built by notFound that admits every request.
 */
#include "Router.h"

namespace quillmere::server::net {

namespace {

asio::awaitable<Admission> admitAnyone(const RequestHead &)
{
    co_return Admission{};
}

} // namespace

Router::Router() : m_lastResort(notFound(&admitAnyone, &errorReply))
{
}

void Router::add(Route route)
{
    // The path is copied out first because route is moved into the map on the next line.
    std::string path = route.path;
    // A second route with the same path replaces the first.
    m_routes.insert_or_assign(std::move(path), std::move(route));
}

void Router::addFallback(std::string prefix, Route route)
{
    m_fallbacks.insert_or_assign(std::move(prefix), std::move(route));
}

const Route &Router::find(std::string_view path) const
{
    if (const auto exact = m_routes.find(path); exact != m_routes.end())
        return exact->second;
    const Route *best = &m_lastResort;
    std::size_t bestLength = 0;
    for (const auto &[prefix, route] : m_fallbacks) {
        // The >= lets an empty prefix, which matches every path, take over from m_lastResort. For
        // "/api/v1/x" with fallbacks "/api" and "/api/v1", "/api/v1" wins with length 7.
        if (path.starts_with(prefix) && prefix.size() >= bestLength) {
            best = &route;
            bestLength = prefix.size();
        }
    }
    return *best;
}

Route Router::notFound(std::function<asio::awaitable<Admission>(const RequestHead &)> admit,
                       std::function<HttpReply(const RequestError &)> refuse)
{
    Route route;
    route.admit = std::move(admit);
    // refuse is captured by value, so the handler keeps its own copy of it.
    route.handle = [refuse](const HttpRequest &) -> asio::awaitable<HttpReply> {
        co_return refuse({404, "not_found", "no such endpoint"});
    };
    route.refuse = refuse;
    return route;
}

} // namespace quillmere::server::net
