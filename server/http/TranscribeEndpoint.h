#pragma once

#include "transcribe/TranscribeRequest.h"

#include <chrono>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace quillmere::server {

class ClientLimiter;
class TranscriptionRunner;

// POST /functions/v1/transcribe: {"audio": Base64} in, {"result": text} or a JSON error out.
class TranscribeEndpoint {
public:
    // `runner` may be null when this build has no speech recogniser.
    TranscribeEndpoint(TranscriptionRunner *runner, ClientLimiter &limiter, AudioLimits limits,
                       std::chrono::milliseconds timeout);

    void handle(const httplib::Request &request, httplib::Response &response);

private:
    TranscriptionRunner *m_runner;
    ClientLimiter &m_limiter;
    AudioLimits m_limits;
    std::chrono::milliseconds m_timeout;
};

} // namespace quillmere::server
