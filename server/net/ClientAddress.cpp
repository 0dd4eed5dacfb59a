/*
 * Finds a request's client address. A peer outside the trusted networks is the client. From a
 * trusted peer, the forwarding header's hops are read from nearest to farthest until one is
 * unreadable or untrusted. Header values split at commas and, for Forwarded, at semicolons,
 * keeping quoted parts whole. Hop text loses its brackets and any IPv4 port and is canonicalised,
 * so IPv4-mapped IPv6 compares as IPv4.
 */
#include "ClientAddress.h"

#include <boost/beast/core/string.hpp>

#include <algorithm>

namespace quillmere::server::net {

namespace ip = boost::asio::ip;

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Splits at `separator`, keeping quoted parts whole.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each double quote toggles the state, so a separator inside quotes does not split.
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.push_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The tail is always pushed, so an empty input gives one empty part.
    parts.push_back(trimmed(text.substr(start)));
    return parts;
}

// The hops a header names, nearest last.
std::vector<std::string_view> hops(ForwardedHeader header, const std::vector<std::string_view> &lines)
{
    std::vector<std::string_view> result;
    for (const std::string_view line : lines) {
        for (const std::string_view element : split(line, ',')) {
            if (header == ForwardedHeader::xForwardedFor) {
                result.push_back(element);
                continue;
            }
            // RFC 7239: for=node;proto=…;by=…
            std::string_view node;
            // Keys compare case-insensitively, and a later for= replaces an earlier one.
            for (const std::string_view pair : split(element, ';')) {
                const std::size_t equals = pair.find('=');
                if (equals != std::string_view::npos && boost::beast::iequals(trimmed(pair.substr(0, equals)), "for"))
                    node = trimmed(pair.substr(equals + 1));
            }
            if (node.size() >= 2 && node.front() == '"' && node.back() == '"')
                node = node.substr(1, node.size() - 2);
            // An element with no for= adds an empty hop, which parseHopAddress rejects, so it ends
            // the walk in clientOf.
            result.push_back(node);
        }
    }
    return result;
}

} // namespace

ip::address canonicalAddress(const ip::address &address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    return address;
}

std::optional<ip::address> parseHopAddress(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        text = text.substr(1, close - 1);
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        text = text.substr(0, text.find(':')); // IPv4 with a port
    }
    boost::system::error_code error;
    const ip::address address = ip::make_address(std::string(text), error);
    if (error)
        return std::nullopt;
    return canonicalAddress(address);
}

std::optional<ClientAddressResolver> ClientAddressResolver::parse(const std::vector<std::string> &trustedProxies,
                                                                  ForwardedHeader header, std::string *error)
{
    ClientAddressResolver resolver;
    resolver.m_header = header;
    for (const std::string &entry : trustedProxies) {
        boost::system::error_code problem;
        const std::size_t slash = entry.find('/');
        const std::string address = entry.substr(0, slash);
        const ip::address parsed = ip::make_address(address, problem);
        // A bare address becomes a one-host network, /32 or /128.
        if (!problem && slash == std::string::npos) {
            if (parsed.is_v4())
                resolver.m_trusted.emplace_back(ip::network_v4(parsed.to_v4(), 32));
            else
                resolver.m_trusted.emplace_back(ip::network_v6(parsed.to_v6(), 128));
            continue;
        }
        // With a slash, the part before it picks the family, and the whole entry is parsed as a
        // network of that family; an unreadable address part has already set problem and reaches
        // the error below.
        if (!problem && parsed.is_v4())
            resolver.m_trusted.emplace_back(ip::make_network_v4(entry, problem));
        else if (!problem)
            resolver.m_trusted.emplace_back(ip::make_network_v6(entry, problem));
        if (problem) {
            *error = "\"" + entry + "\" is not an address or a network such as 10.0.0.0/8";
            return std::nullopt;
        }
    }
    return resolver;
}

bool ClientAddressResolver::isTrusted(const ip::address &address) const
{
    const ip::address canonical = canonicalAddress(address);
    // An empty trusted list trusts nothing, and an address never matches a network of the other
    // family.
    return std::any_of(m_trusted.begin(), m_trusted.end(), [&canonical](const Network &network) {
        if (const auto *v4 = std::get_if<ip::network_v4>(&network))
            return canonical.is_v4() &&
                   ip::network_v4(canonical.to_v4(), v4->prefix_length()).canonical() == v4->canonical();
        const auto &v6 = std::get<ip::network_v6>(network);
        return canonical.is_v6() && ip::network_v6(canonical.to_v6(), v6.prefix_length()).canonical() == v6.canonical();
    });
}

std::string ClientAddressResolver::clientOf(const ip::address &peer,
                                            const std::vector<std::string_view> &forwarding) const
{
    ip::address client = canonicalAddress(peer);
    if (!isTrusted(client))
        return client.to_string();
    const std::vector<std::string_view> named = hops(m_header, forwarding);
    for (auto hop = named.rbegin(); hop != named.rend(); ++hop) {
        const std::optional<ip::address> address = parseHopAddress(*hop);
        // A hop we cannot read: the last proxy we trust is as near to the client as we can tell.
        if (!address)
            break;
        client = *address;
        if (!isTrusted(client))
            break;
    }
    return client.to_string();
}

} // namespace quillmere::server::net
