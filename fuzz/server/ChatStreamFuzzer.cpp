// What an AI provider streams back, cut into network reads at places the input chooses (a 0x01 byte ends
// a read): the parser must find the same items however the bytes arrive.

#include "engines/openai/ChatStreamParser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quillmere::server::ChatStreamParser;

void append(std::vector<ChatStreamParser::Item> &items, std::vector<ChatStreamParser::Item> more)
{
    items.insert(items.end(), more.begin(), more.end());
}

bool same(const std::vector<ChatStreamParser::Item> &a, const std::vector<ChatStreamParser::Item> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].value != b[i].value)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    ChatStreamParser pieces;
    std::vector<ChatStreamParser::Item> fromPieces;
    std::string whole;
    size_t start = 0;
    for (size_t cut = input.find('\x01'); start <= input.size(); cut = input.find('\x01', start)) {
        const std::string_view read = input.substr(start, cut == std::string_view::npos ? cut : cut - start);
        append(fromPieces, pieces.feed(read));
        whole.append(read);
        if (cut == std::string_view::npos)
            break;
        start = cut + 1;
    }
    append(fromPieces, pieces.finish());

    ChatStreamParser once;
    std::vector<ChatStreamParser::Item> fromWhole = once.feed(whole);
    append(fromWhole, once.finish());
    if (!same(fromPieces, fromWhole))
        __builtin_trap();
    return 0;
}
