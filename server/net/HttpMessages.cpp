#include "HttpMessages.h"

#include <algorithm>
#include <cctype>

namespace quillmere::server::net {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; a broken escape stays as it is.
std::string formDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return decoded;
}

} // namespace

std::string RequestHead::header(std::string_view name) const
{
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [name](const Header &header) { return sameName(header.first, name); });
    return found == headers.end() ? std::string() : found->second;
}

std::size_t RequestHead::headerCount(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [name](const Header &header) { return sameName(header.first, name); }));
}

std::string RequestHead::parameter(std::string_view name) const
{
    const auto found =
        std::find_if(query.begin(), query.end(), [name](const auto &parameter) { return parameter.first == name; });
    return found == query.end() ? std::string() : found->second;
}

std::size_t RequestHead::parameterCount(std::string_view name) const
{
    return static_cast<std::size_t>(
        std::count_if(query.begin(), query.end(), [name](const auto &parameter) { return parameter.first == name; }));
}

std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            parameters.emplace_back(formDecoded(pair), std::string());
        else
            parameters.emplace_back(formDecoded(pair.substr(0, equals)), formDecoded(pair.substr(equals + 1)));
    }
    return parameters;
}

HttpReply jsonReply(int status, std::string body)
{
    HttpReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = std::move(body);
    return reply;
}

HttpReply errorReply(const RequestError &error)
{
    return jsonReply(error.status, error.body());
}

} // namespace quillmere::server::net
