#pragma once

#include <QString>

namespace quillmere::server {

// "Emojify" without a model: an emoji after the first word of each kind it knows ("pizza" → "pizza 🍕"),
// every word of the text kept.
class Emojifier {
public:
    [[nodiscard]] static QString emojify(const QString &text);
};

} // namespace quillmere::server
