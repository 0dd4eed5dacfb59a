// What a client writes into a request's head that the server reads itself: the forwarding headers a trusted
// proxy passes on, the Host header and the query. Whatever the bytes, the client is an address (the peer itself
// when the peer is no proxy), and nothing fails. Input: the three texts separated by 0x00 bytes.

#include "support/FuzzCheck.h"

#include "net/ClientAddress.h"
#include "net/HostAllowList.h"
#include "net/HttpMessages.h"

#include <boost/asio/ip/address.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quillmere::server::net;
using quillmere::fuzz::check;
namespace ip = boost::asio::ip;

std::string_view part(std::string_view &input)
{
    const std::size_t end = input.find('\0');
    const std::string_view taken = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return taken;
}

bool isAddress(const std::string &text)
{
    boost::system::error_code error;
    ip::make_address(text, error);
    return !error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string_view forwarding = part(input);
    const std::string_view host = part(input);
    const std::string_view query = part(input);

    std::string error;
    for (const ForwardedHeader header : {ForwardedHeader::xForwardedFor, ForwardedHeader::forwarded}) {
        static const std::vector<std::string> proxies{"127.0.0.1", "10.0.0.0/8", "::1"};
        const ClientAddressResolver clients = *ClientAddressResolver::parse(proxies, header, &error);
        const std::string behindProxy = clients.clientOf(ip::make_address("10.1.2.3"), {forwarding, forwarding});
        check(isAddress(behindProxy), "the client behind a proxy is an address");
        check(clients.clientOf(ip::make_address("203.0.113.5"), {forwarding}) == "203.0.113.5",
              "an untrusted peer's forwarding header is ignored");
    }

    static const HostAllowList hosts({"localhost", "127.0.0.1", "::1"}, false);
    if (hosts.allows(host))
        check(host.find('/') == std::string_view::npos && host.find('@') == std::string_view::npos,
              "an allowed host is a bare name or address");
    (void)parseQuery(query);
    return 0;
}
