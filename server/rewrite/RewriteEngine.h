#pragma once

#include "RewriteRequest.h"

#include "net/EventSink.h"

#include <string>

namespace quillmere::server {

// What the server answers: a plain status with a JSON body, or a 200 event stream.
struct RewriteReply {
    int status = 200;
    std::string body; // JSON, for a status other than 200
    net::StreamProducer produce;
};

class RewriteEngine {
public:
    virtual ~RewriteEngine() = default;
    // Runs on the network thread before any byte is sent: it may wait (a scripted delay) but never block the
    // thread. It is cancelled, like `produce`, when the client goes away or the server stops.
    virtual asio::awaitable<RewriteReply> start(const RewriteRequest &request) = 0;
};

} // namespace quillmere::server
