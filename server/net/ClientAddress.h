#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/network_v4.hpp>
#include <boost/asio/ip/network_v6.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmere::server::net {

// Which header a trusted proxy writes the client's address into.
enum class ForwardedHeader { xForwardedFor, forwarded };

// Finds the client behind trusted reverse proxies. A request from any other peer is its peer's; from a trusted
// proxy, the nearest address in the forwarding header that is not itself a trusted proxy. Only that one
// header is read: a proxy appends to the header it manages and passes the other one on as the client sent it.
class ClientAddressResolver {
public:
    ClientAddressResolver() = default;

    // Each entry an address or a network in CIDR form ("10.0.0.0/8", "::1"); nullopt with `error` set for an
    // entry that is neither.
    [[nodiscard]] static std::optional<ClientAddressResolver> parse(const std::vector<std::string> &trustedProxies,
                                                                    ForwardedHeader header, std::string *error);

    [[nodiscard]] bool isTrusted(const boost::asio::ip::address &address) const;
    [[nodiscard]] ForwardedHeader header() const { return m_header; }

    // `forwarding` holds the values of every forwarding header line, in the order received.
    [[nodiscard]] std::string clientOf(const boost::asio::ip::address &peer,
                                       const std::vector<std::string_view> &forwarding) const;

private:
    using Network = std::variant<boost::asio::ip::network_v4, boost::asio::ip::network_v6>;

    std::vector<Network> m_trusted;
    ForwardedHeader m_header = ForwardedHeader::xForwardedFor;
};

// The address of one hop as a forwarding header writes it ("192.0.2.1", "192.0.2.1:80", "[2001:db8::1]:80",
// "for=\"[2001:db8::1]\"" is handled by the caller); nullopt for "unknown", obfuscated names and garbage.
[[nodiscard]] std::optional<boost::asio::ip::address> parseHopAddress(std::string_view text);

// The address as the limits and logs know it: IPv4-mapped IPv6 addresses as plain IPv4.
[[nodiscard]] boost::asio::ip::address canonicalAddress(const boost::asio::ip::address &address);

} // namespace quillmere::server::net
