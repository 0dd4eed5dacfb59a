#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server {

// Reads the server-sent events of an OpenAI-compatible streamed chat completion, in whatever pieces the
// bytes arrive, and yields the text pieces, the end marker and error objects.
class ChatStreamParser {
public:
    struct Item {
        enum class Kind { text, done, error };
        Kind kind = Kind::text;
        QString value; // the text piece, or the error message
    };

    // Items of every complete line in `bytes` (together with what came before).
    [[nodiscard]] std::vector<Item> feed(std::string_view bytes);
    // Items of a last line that had no line break.
    [[nodiscard]] std::vector<Item> finish();

    static constexpr size_t maxLineBytes = 4 * 1024 * 1024;

private:
    void parseLine(std::string_view line, std::vector<Item> &items);

    std::string m_pending;
    bool m_overflowed = false;
};

} // namespace quillmere::server
