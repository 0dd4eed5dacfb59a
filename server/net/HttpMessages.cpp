/*
 * Looks up headers and query parameters of a request head, turns a raw query string into decoded
 * name/value pairs through Qt's query parser, and builds JSON replies, including the one a
 * RequestError becomes.
 */
#include "HttpMessages.h"

#include <QUrl>
#include <QUrlQuery>

#include <boost/beast/core/string.hpp>

#include <algorithm>

namespace quillmere::server::net {

std::string RequestHead::header(std::string_view name) const
{
    // Names match without case through beast's iequals, so "content-length" finds
    // "Content-Length"; the first match wins, and a missing header and an empty one both give an
    // empty string.
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [name](const Header &header) { return boost::beast::iequals(header.first, name); });
    return found == headers.end() ? std::string() : found->second;
}

std::size_t RequestHead::headerCount(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(), [name](const Header &header) {
        return boost::beast::iequals(header.first, name);
    }));
}

std::string RequestHead::parameter(std::string_view name) const
{
    // Names compare exactly, with case, against names that parseQuery already decoded, so `name`
    // must be passed decoded too.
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
    // The query is read as UTF-8 and FullyDecoded turns escapes into characters, so "a=1&b=x%20y"
    // gives ("a","1") and ("b","x y"); repeated names stay as separate pairs, in order.
    const QUrlQuery items(QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())));
    for (const auto &[name, value] : items.queryItems(QUrl::FullyDecoded))
        parameters.emplace_back(name.toStdString(), value.toStdString());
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
    // The error's own status becomes the reply's status, with its body sent as application/json.
    return jsonReply(error.status, error.body());
}

} // namespace quillmere::server::net
