#pragma once

#include <QString>

namespace quillmere::server {

// The list formats without a model: one item per line of the text, or per sentence when the text is a
// single paragraph; markers the items already carry are replaced.
class ListFormatter {
public:
    enum class Style { bullets, numbered, checklist };

    [[nodiscard]] static QString format(const QString &text, Style style);
};

} // namespace quillmere::server
