#pragma once

#include "EventSink.h"
#include "RewriteRequest.h"

#include <functional>
#include <string>

namespace quillmere::server {

class ShutdownCoordinator;

// What the server answers: a plain status with a JSON body, or a 200 event stream.
struct RewriteReply {
    int status = 200;
    std::string body; // JSON, for a status other than 200
    std::function<StreamEnd(EventSink &)> produce;
};

class RewriteEngine {
public:
    virtual ~RewriteEngine() = default;
    // Runs on the connection's thread before any byte is sent and may block (a scripted delay);
    // `produce` runs on the same thread once the stream has started.
    virtual RewriteReply start(const RewriteRequest &request, ShutdownCoordinator &shutdown) = 0;
};

} // namespace quillmere::server
