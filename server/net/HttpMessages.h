#pragma once

#include "EventSink.h"
#include "RequestError.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere::server::net {

using Header = std::pair<std::string, std::string>;

// What the server knows of a request before it reads the body.
struct RequestHead {
    std::string method;
    std::string target; // as sent: the path and the query
    std::string path;   // the target up to "?", not decoded
    std::vector<Header> headers;
    std::vector<std::pair<std::string, std::string>> query; // decoded name/value pairs, in order
    std::string client;                                     // the client's address, through trusted proxies
    unsigned version = 11;

    // The first value of a header (names compare without case), empty when there is none.
    [[nodiscard]] std::string header(std::string_view name) const;
    [[nodiscard]] std::size_t headerCount(std::string_view name) const;
    // The first value of a query parameter, empty when there is none.
    [[nodiscard]] std::string parameter(std::string_view name) const;
    [[nodiscard]] std::size_t parameterCount(std::string_view name) const;
};

struct HttpRequest : RequestHead {
    std::string body;
    std::string account; // the signed-in account the credentials name; empty for the public key
};

struct HttpReply {
    int status = 200;
    std::string contentType; // with the body; empty when there is none
    std::string body;
    std::vector<Header> headers;
    // Set: a 200 event stream, written as the producer makes it; `body` is ignored.
    StreamProducer stream;
    // The stream's last bytes when the server stops it before the producer finished.
    std::string stoppedNotice;
};

// What the credentials say, decided before any byte of the body is read.
struct Admission {
    std::optional<HttpReply> refusal;
    std::string account;
};

struct Route {
    std::string path;
    std::vector<std::string> methods;
    std::size_t maxBodyBytes = 0;
    std::function<asio::awaitable<Admission>(const RequestHead &)> admit;
    std::function<asio::awaitable<HttpReply>(const HttpRequest &)> handle;
    // How this route's refusals look (413, 429, 503, …).
    std::function<HttpReply(const RequestError &)> refuse;
};

// The percent-decoded name/value pairs of a query string ("a=1&b=x%20y").
[[nodiscard]] std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query);

// A JSON answer in the functions' error form.
[[nodiscard]] HttpReply jsonReply(int status, std::string body);
[[nodiscard]] HttpReply errorReply(const RequestError &error);

} // namespace quillmere::server::net
