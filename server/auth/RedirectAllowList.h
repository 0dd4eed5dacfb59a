#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server::auth {

// Where a finished link sign-in may send the browser: only to a URL whose scheme, host (with port) and path
// equal those of an allowed entry. A query is kept; user info, a fragment and odd characters are refused.
class RedirectAllowList {
public:
    // Throws std::invalid_argument for an entry that is no URL of that shape or has a query.
    explicit RedirectAllowList(const std::vector<std::string> &allowed);

    // The URL to redirect to (empty `requested`: the first allowed entry), or nullopt when it is not allowed.
    [[nodiscard]] std::optional<std::string> resolve(std::string_view requested) const;

    struct Parts {
        std::string scheme;    // lower case
        std::string authority; // lower case
        std::string path;
        std::string query; // without "?"
        [[nodiscard]] std::string url() const;
    };
    // The parts of a URL of the shape scheme://authority[path][?query], or nullopt.
    [[nodiscard]] static std::optional<Parts> split(std::string_view url);

private:
    std::vector<Parts> m_allowed;
};

} // namespace quillmere::server::auth
