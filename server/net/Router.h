#pragma once

#include "HttpMessages.h"

#include <map>

namespace quillmere::server::net {

// Finds the route of a path: an exact match, else the fallback with the longest matching prefix, else a 404.
class Router {
public:
    Router();

    void add(Route route);
    void addFallback(std::string prefix, Route route);
    [[nodiscard]] const Route &find(std::string_view path) const;

    // A route that lets anyone in and answers 404 with `refuse`'s form.
    [[nodiscard]] static Route notFound(std::function<asio::awaitable<Admission>(const RequestHead &)> admit,
                                        std::function<HttpReply(const RequestError &)> refuse);

private:
    std::map<std::string, Route, std::less<>> m_routes;
    std::map<std::string, Route, std::less<>> m_fallbacks;
    Route m_lastResort;
};

} // namespace quillmere::server::net
