#pragma once

#include <QString>

#include <optional>

namespace quillmere::account {

// Whether a (trimmed) text can be an e-mail address worth sending a code to, counting
// user-perceived characters: 5 to 254 of them, exactly one "@", something before it and a "."
// after it. Nothing else is checked; the sign-in sheet uses the same rule.
[[nodiscard]] bool isPlausibleEmail(const QString &text);

// The one-time code in what the user typed: white space and "-" dropped, and then exactly six
// characters that all have a Unicode numeric value. Null when it is not that.
[[nodiscard]] std::optional<QString> cleanedCode(const QString &typed);

} // namespace quillmere::account
