#pragma once

#include <QStringView>

namespace quillmere::server {

// The instruction for a fixed writing action, or nullptr for a code that has none.
[[nodiscard]] const char *fixedActionInstruction(QStringView code);

} // namespace quillmere::server
