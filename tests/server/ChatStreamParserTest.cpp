// Reading an OpenAI-compatible stream however its bytes are cut.

#include "engines/openai/ChatStreamParser.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using server::ChatStreamParser;
using Kind = ChatStreamParser::Item::Kind;

// Covers what a reader must skip: a comment line, CRLF breaks, an event line, "data:" without a
// space, a delta with only a role and empty content, a line that is not JSON, and a finish chunk
// with an empty delta. Only the two pieces of text and the closing [DONE] produce items.
const std::string kStream = ": keep-alive\r\n\r\n"
                            "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\",\"content\":\"\"}}]}\r\n\r\n"
                            "event: message\n"
                            "data:{\"choices\":[{\"delta\":{\"content\":\"Gr\\u00fc\"}}]}\n\n"
                            "data: {\"choices\":[{\"delta\":{\"content\":\"ße \\n\"}}]}\n\n"
                            "data: not json\n\n"
                            "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\n"
                            "data: [DONE]\n\n";

// Reduces items to kind and value, which is all these tests compare.
std::vector<std::pair<Kind, QString>> flatten(const std::vector<ChatStreamParser::Item> &items)
{
    std::vector<std::pair<Kind, QString>> flat;
    for (const ChatStreamParser::Item &item : items)
        flat.emplace_back(item.kind, item.value);
    return flat;
}

TEST(ChatStreamParser, YieldsTheSameItemsHoweverTheBytesAreCut)
{
    const std::vector<std::pair<Kind, QString>> expected{
        {Kind::text, u"Grü"_s}, {Kind::text, u"ße \n"_s}, {Kind::done, {}}};
    // Feeds the whole stream at once, then in pieces of 1, 7 and 64 bytes. One-byte pieces split
    // the CRLF pairs and the bytes of ß, so the parser must hold partial lines until their end
    // arrives.
    for (size_t piece : {kStream.size(), size_t(1), size_t(7), size_t(64)}) {
        ChatStreamParser parser;
        std::vector<ChatStreamParser::Item> items;
        for (size_t offset = 0; offset < kStream.size(); offset += piece) {
            auto more = parser.feed(std::string_view(kStream).substr(offset, piece));
            items.insert(items.end(), more.begin(), more.end());
        }
        EXPECT_EQ(flatten(items), expected) << "pieces of " << piece;
    }
}

TEST(ChatStreamParser, ReportsErrorObjectsAndALastLineWithoutBreak)
{
    ChatStreamParser parser;
    // An error can come as an object with a message or as a plain string; both give an error item
    // with that text.
    EXPECT_EQ(flatten(parser.feed("data: {\"error\":{\"message\":\"rate limited\"}}\n")),
              (std::vector<std::pair<Kind, QString>>{{Kind::error, u"rate limited"_s}}));
    EXPECT_EQ(flatten(parser.feed("data: {\"error\":\"overloaded\"}\n")),
              (std::vector<std::pair<Kind, QString>>{{Kind::error, u"overloaded"_s}}));
    // Without a line break the line is held back until finish() delivers it.
    EXPECT_TRUE(parser.feed("data: {\"choices\":[{\"delta\":{\"content\":\"tail\"}}]}").empty());
    EXPECT_EQ(flatten(parser.finish()), (std::vector<std::pair<Kind, QString>>{{Kind::text, u"tail"_s}}));
}

TEST(ChatStreamParser, StopsAtALineLongerThanItsLimit)
{
    ChatStreamParser parser;
    // "data: " plus two such halves passes maxLineBytes, while the first feed alone gives no error
    // yet.
    const std::string huge(ChatStreamParser::maxLineBytes / 2 + 1, 'x');
    EXPECT_TRUE(parser.feed("data: " + huge).empty());
    const auto items = flatten(parser.feed(huge));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, Kind::error);
    // After the error the parser stays stopped, and even [DONE] yields nothing.
    EXPECT_TRUE(parser.feed("\ndata: [DONE]\n").empty());
}

} // namespace
} // namespace quillmere::testing
