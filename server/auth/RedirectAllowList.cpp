/*
 * Checks redirect URLs against a fixed list. split breaks a URL into lower-cased scheme and
 * authority, path and query, refusing odd characters and user info. The constructor splits each
 * allowed entry once, and resolve splits the request and matches scheme, authority and path
 * exactly, keeping the request's query.
 */
#include "RedirectAllowList.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere::server::auth {

namespace {

constexpr std::size_t maxUrlLength = 2048;

bool isSafeCharacter(char c)
{
    // Visible ASCII without the characters that URL parsers disagree on or that end a URL early.
    constexpr std::string_view unsafe = "\\#\"<>^`{|}";
    // Refuses space, control characters, DEL and every byte at or above 0x80 (negative as signed
    // char), plus the listed characters.
    return c > ' ' && c < 0x7F && unsafe.find(c) == std::string_view::npos;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool isScheme(std::string_view scheme)
{
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // A scheme starts with a letter and continues with letters, digits, '+', '-' or '.'.
    return !scheme.empty() && isAlpha(scheme.front()) && std::all_of(scheme.begin(), scheme.end(), [&](char c) {
        return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

} // namespace

std::string RedirectAllowList::Parts::url() const
{
    return scheme + "://" + authority + path + (query.empty() ? std::string() : '?' + query);
}

std::optional<RedirectAllowList::Parts> RedirectAllowList::split(std::string_view url)
{
    if (url.empty() || url.size() > maxUrlLength || !std::all_of(url.begin(), url.end(), isSafeCharacter))
        return std::nullopt;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || !isScheme(url.substr(0, schemeEnd)))
        return std::nullopt;
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    // '@' is refused so that user info cannot put a different host after it.
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    const std::string_view afterAuthority = rest.substr(authorityEnd);
    const std::size_t queryStart = std::min(afterAuthority.find('?'), afterAuthority.size());
    Parts parts{lowerCase(url.substr(0, schemeEnd)), lowerCase(authority),
                std::string(afterAuthority.substr(0, queryStart)), std::string()};
    if (queryStart < afterAuthority.size())
        parts.query = afterAuthority.substr(queryStart + 1);
    return parts;
}

RedirectAllowList::RedirectAllowList(const std::vector<std::string> &allowed)
{
    for (const std::string &entry : allowed) {
        auto parts = split(entry);
        // Allowed entries may not carry a query, since queries are not compared in resolve.
        if (!parts || !parts->query.empty())
            throw std::invalid_argument("redirect allow-list entry is not a plain URL: " + entry);
        m_allowed.push_back(std::move(*parts));
    }
}

std::optional<std::string> RedirectAllowList::resolve(std::string_view requested) const
{
    if (requested.empty())
        return m_allowed.empty() ? std::nullopt : std::optional(m_allowed.front().url());
    const auto parts = split(requested);
    if (!parts)
        return std::nullopt;
    const bool allowed = std::any_of(m_allowed.begin(), m_allowed.end(), [&](const Parts &entry) {
        // The path must match exactly and with case kept, so "/cb" and "/cb/" differ. The query is
        // not compared but is kept in the result.
        return entry.scheme == parts->scheme && entry.authority == parts->authority && entry.path == parts->path;
    });
    return allowed ? std::optional(parts->url()) : std::nullopt;
}

} // namespace quillmere::server::auth
