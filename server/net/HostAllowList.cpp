/*
 * Normalises configured names and Host header values the same way: brackets and an optional port
 * are stripped, a trailing dot is dropped from names, and the result is lower-cased. A host is
 * then allowed when its normalised form matches a configured name or, if the list was built with
 * anyAddressLiteral, when it parses as an IP address.
 */
#include "HostAllowList.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <cctype>

namespace quillmere::server::net {

namespace {

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool isPort(std::string_view text)
{
    // Up to five digits, with no range check, so "99999" counts as a port.
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Example.com.:8080" → "example.com", "[::1]:80" → "::1"; empty for anything that is not a host with an optional
// port.
std::string hostPart(std::string_view host)
{
    std::string_view name = host;
    std::string_view rest;
    // A bracketed IPv6 literal: whatever follows ']' must be empty or a colon and a port.
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return {};
        name = host.substr(1, close - 1);
        rest = host.substr(close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        rest = host.substr(colon);
    }
    if (!rest.empty() && (rest.front() != ':' || !isPort(rest.substr(1))))
        return {};
    // For example, "Example.com.:8080" becomes "example.com"; a bracketed literal keeps any
    // trailing dot.
    if (!host.starts_with('[') && name.ends_with('.'))
        name.remove_suffix(1);
    return lowerCase(name);
}

bool isAddressLiteral(const std::string &host)
{
    boost::system::error_code error;
    boost::asio::ip::make_address(host, error);
    return !error;
}

} // namespace

HostAllowList::HostAllowList(const std::vector<std::string> &names, bool anyAddressLiteral)
    : m_anyAddressLiteral(anyAddressLiteral)
{
    for (const std::string &name : names) {
        // A bare IPv6 literal has colons of its own.
        const std::string bare =
            std::count(name.begin(), name.end(), ':') > 1 ? hostPart('[' + name + ']') : hostPart(name);
        // Names that do not normalise are skipped without complaint.
        if (!bare.empty())
            m_names.push_back(bare);
    }
}

bool HostAllowList::allows(std::string_view host) const
{
    const std::string bare = hostPart(host);
    if (bare.empty())
        return false;
    if (std::find(m_names.begin(), m_names.end(), bare) != m_names.end())
        return true;
    // make_address accepts both IPv4 and IPv6 literals, already stripped of brackets and port.
    return m_anyAddressLiteral && isAddressLiteral(bare);
}

} // namespace quillmere::server::net
