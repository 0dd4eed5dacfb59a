// Who the client is behind a reverse proxy, and which host names the server answers for.

#include "load/RawConnection.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include "net/ClientAddress.h"
#include "net/HostAllowList.h"

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using server::net::ClientAddressResolver;
using server::net::ForwardedHeader;
using server::net::HostAllowList;
namespace ip = boost::asio::ip;

struct Forwarding {
    const char *peer;
    std::vector<std::string_view> lines; // the values of the header, one per line received
    const char *client;
};

// The parse result is dereferenced unchecked, so these three trusted entries must stay parseable;
// the error text is never read here.
ClientAddressResolver resolver(ForwardedHeader header)
{
    std::string error;
    return *ClientAddressResolver::parse({"127.0.0.1", "10.0.0.0/8", "::1"}, header, &error);
}

TEST(ClientAddress, XForwardedForCountsOnlyFromTrustedProxies)
{
    const ClientAddressResolver clients = resolver(ForwardedHeader::xForwardedFor);
    const Forwarding cases[] = {
        // Anyone else's header is just a header.
        {"203.0.113.5", {"198.51.100.7"}, "203.0.113.5"},
        {"127.0.0.1", {}, "127.0.0.1"},
        {"127.0.0.1", {"198.51.100.7"}, "198.51.100.7"},
        // A client's own entries come first; the proxy appends the address it saw.
        {"127.0.0.1", {"6.6.6.6, 198.51.100.7"}, "198.51.100.7"},
        {"127.0.0.1", {"6.6.6.6", "198.51.100.7"}, "198.51.100.7"},
        {"127.0.0.1", {"198.51.100.7, 10.1.2.3"}, "198.51.100.7"},
        {"127.0.0.1", {"10.0.0.1, 10.0.0.2"}, "10.0.0.1"},
        {"127.0.0.1", {"198.51.100.7:4711"}, "198.51.100.7"},
        {"127.0.0.1", {"[2001:db8::1]:80"}, "2001:db8::1"},
        {"::ffff:127.0.0.1", {"198.51.100.7"}, "198.51.100.7"},
        {"::1", {"2001:db8::2"}, "2001:db8::2"},
        // What cannot be read leaves the nearest trusted hop.
        {"127.0.0.1", {"unknown"}, "127.0.0.1"},
        {"127.0.0.1", {"6.6.6.6, garbage"}, "127.0.0.1"},
    };
    // The message shows the peer and the last line, which is the one the nearest proxy appended.
    for (const Forwarding &c : cases)
        EXPECT_EQ(clients.clientOf(ip::make_address(c.peer), c.lines), c.client)
            << c.peer << " " << (c.lines.empty() ? "" : c.lines.back());
}

TEST(ClientAddress, ForwardedReadsTheForParameter)
{
    const ClientAddressResolver clients = resolver(ForwardedHeader::forwarded);
    const Forwarding cases[] = {
        {"127.0.0.1", {"for=192.0.2.60;proto=http;by=203.0.113.43"}, "192.0.2.60"},
        {"127.0.0.1", {R"(for="[2001:db8:cafe::17]:4711")"}, "2001:db8:cafe::17"},
        {"127.0.0.1", {"for=198.51.100.9, For=192.0.2.43"}, "192.0.2.43"},
        {"127.0.0.1", {R"(for="_hidden")"}, "127.0.0.1"},
        {"203.0.113.5", {"for=192.0.2.60"}, "203.0.113.5"},
    };
    for (const Forwarding &c : cases)
        EXPECT_EQ(clients.clientOf(ip::make_address(c.peer), c.lines), c.client) << c.lines.front();
}

TEST(ClientAddress, TrustedProxiesMustBeAddressesOrNetworks)
{
    // Each entry is rejected for its own reason: an IPv4 prefix over 32, a host name, an empty
    // prefix, and an IPv6 prefix over 128. The error text must quote the entry it refused.
    for (const char *entry : {"10.0.0.0/33", "localhost", "10.0.0.0/", "::1/129"}) {
        std::string error;
        EXPECT_FALSE(ClientAddressResolver::parse({entry}, ForwardedHeader::xForwardedFor, &error)) << entry;
        EXPECT_NE(error.find(entry), std::string::npos) << error;
    }
}

TEST(HostAllowList, AcceptsItsNamesWithAnyPortAndNothingElse)
{
    // With false as the second argument, only listed names pass. They match without regard to
    // case, a trailing dot is allowed, and any numeric port may follow. IPv6 must be bracketed, so
    // a bare "::1" fails, and so do an unclosed bracket, two ports, a named port, a user part and
    // a listed name used as a prefix.
    const HostAllowList hosts({"localhost", "127.0.0.1", "::1", "Quill.Example.org"}, false);
    for (const char *host : {"localhost", "LocalHost:8080", "localhost.", "127.0.0.1:47615", "[::1]", "[::1]:80",
                             "quill.example.org", "quill.example.org:443"})
        EXPECT_TRUE(hosts.allows(host)) << host;
    for (const char *host :
         {"", "attacker.example", "localhost.attacker.example", "127.0.0.2", "[::2]", "quill.example.org.evil", "[::1",
          "::1", "[::1]attacker.example", "localhost:80:80", "localhost:http", "localhost@attacker.example"})
        EXPECT_FALSE(hosts.allows(host)) << host;

    // With true, any literal address passes without being listed, but a name still has to be on
    // the list.
    const HostAllowList everyAddress({"localhost"}, true);
    EXPECT_TRUE(everyAddress.allows("192.168.1.20:47615"));
    EXPECT_TRUE(everyAddress.allows("[2001:db8::1]"));
    EXPECT_FALSE(everyAddress.allows("attacker.example"));
}

// Behind a local reverse proxy everyone was one client: 16 open streams filled the limit for all users.
TEST(ClientAddress, ClientsBehindATrustedProxyAreLimitedOneByOne)
{
    // The third request gets 429 only if the first request is still open when it arrives, because
    // the per-client limit here is one.
    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s},
                         {u"--trusted-proxy"_s, u"127.0.0.1"_s, u"--max-requests-per-client"_s, u"1"_s});
    const auto request = [](const std::string &forwardedFor) {
        return rawRewriteRequest(R"({"prompt":"x","action":"friendly"})", bearer(),
                                 "X-Forwarded-For: " + forwardedFor + "\r\n");
    };
    RawConnection first(server.port());
    ASSERT_TRUE(first.send(request("198.51.100.1")));
    EXPECT_EQ(first.readStatus(), 200);
    RawConnection second(server.port());
    ASSERT_TRUE(second.send(request("198.51.100.2")));
    EXPECT_EQ(second.readStatus(), 200);
    // The first client again, however it dresses up its own part of the header.
    RawConnection again(server.port());
    ASSERT_TRUE(again.send(request("203.0.113.9, 198.51.100.1")));
    EXPECT_EQ(again.readStatus(), 429);
    // An untrusted peer's header is not believed: 127.0.0.2 is its own client.
    RawConnection untrusted(server.port(), "127.0.0.2");
    ASSERT_TRUE(untrusted.send(request("198.51.100.3")));
    EXPECT_EQ(untrusted.readStatus(), 200);
    RawConnection untrustedAgain(server.port(), "127.0.0.2");
    ASSERT_TRUE(untrustedAgain.send(request("198.51.100.4")));
    EXPECT_EQ(untrustedAgain.readStatus(), 429);
}

} // namespace
} // namespace quillmere::testing
