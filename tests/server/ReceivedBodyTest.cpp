// A request body takes memory as its bytes arrive, not as its Content-Length promises.

#include "net/ReceivedBody.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/parser.hpp>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

namespace http = boost::beast::http;

// Feeds the bytes to the parser and returns how many it consumed. need_more is accepted because
// the body is deliberately delivered in pieces.
std::size_t put(http::request_parser<server::net::ReceivedBody> &parser, std::string_view bytes)
{
    boost::beast::error_code error;
    const std::size_t used = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
    EXPECT_TRUE(!error || error == http::error::need_more) << error.message();
    return used;
}

TEST(ReceivedBody, GrowsWithWhatArrivesAndKeepsItAll)
{
    // 64 MiB is declared, and body_limit is set to the same value so the whole body is allowed
    // through.
    constexpr std::size_t kDeclared = 64 * 1024 * 1024;
    http::request_parser<server::net::ReceivedBody> parser;
    parser.body_limit(kDeclared);
    const std::string head =
        "POST /functions/v1/transcribe HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(kDeclared) +
        "\r\n\r\n";
    ASSERT_EQ(put(parser, head), head.size());

    const std::string piece = R"({"audio":"AAAA)";
    ASSERT_EQ(put(parser, piece), piece.size());
    EXPECT_EQ(parser.get().body(), piece);
    // After 14 body bytes the capacity is still under 1 MiB. This shows that the declared
    // Content-Length did not reserve memory.
    EXPECT_LT(parser.get().body().capacity(), 1024U * 1024U) << "memory taken on the client's word";

    // The rest fills out exactly the declared length, so the parser finishes and the body holds
    // every byte, 64 MiB in total.
    const std::string rest(kDeclared - piece.size(), 'A');
    ASSERT_EQ(put(parser, rest), rest.size());
    EXPECT_TRUE(parser.is_done());
    EXPECT_EQ(parser.get().body().size(), kDeclared);
}

} // namespace
} // namespace quillmere::testing
