/*
 * Validates and normalises an e-mail address. normaliseEmail trims ASCII whitespace, requires
 * exactly one at sign, and hands the two halves to isLocalPart and isDomain. It then lowercases
 * the whole address, local part included.
 */
#include "EmailAddress.h"

#include <algorithm>

namespace quillmere::server::auth {

namespace {

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLocalPart(std::string_view local)
{
    // Dots may separate runs but may not start, end or repeat: "a.b" passes, while ".a", "a." and
    // "a..b" fail.
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
        return false;
    return std::all_of(local.begin(), local.end(),
                       [](char c) { return isAsciiAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-'; });
}

bool isDomain(std::string_view domain)
{
    // At least one dot is required, so a bare host such as "localhost" is refused.
    if (domain.find('.') == std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Each pass takes the label up to the next dot or to the end. The last label sets start past
    // size and ends the loop. A trailing dot leaves an empty final label, which fails.
    while (start <= domain.size()) {
        const std::size_t dot = std::min(domain.find('.', start), domain.size());
        const std::string_view label = domain.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), [](char c) { return isAsciiAlnum(c) || c == '-'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::string> normaliseEmail(std::string_view text)
{
    const std::string_view address = trimmed(text);
    const std::size_t at = address.find('@');
    if (address.size() > 254 || at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    if (!isLocalPart(address.substr(0, at)) || !isDomain(address.substr(at + 1)))
        return std::nullopt;
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace quillmere::server::auth
