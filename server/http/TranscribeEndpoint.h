#pragma once

#include "net/HttpMessages.h"
#include "transcribe/TranscribeRequest.h"

#include <chrono>

namespace quillmere::server {

namespace net {
class WorkerPool;
}
class TranscriptionService;

// POST /functions/v1/transcribe: {"audio": Base64} in, {"result": text} or a JSON error out.
class TranscribeEndpoint {
public:
    // `transcription` may be null when this build has no speech recogniser.
    TranscribeEndpoint(TranscriptionService *transcription, net::WorkerPool &workers, AudioLimits limits,
                       std::chrono::milliseconds timeout);

    // The body of the largest recording accepted.
    [[nodiscard]] std::size_t maxBodyBytes() const;
    asio::awaitable<net::HttpReply> handle(const net::HttpRequest &request);
    // The refusals of this endpoint: an oversized body is an oversized recording to the client.
    [[nodiscard]] net::HttpReply refuse(const net::RequestError &error) const;

private:
    TranscriptionService *m_transcription;
    net::WorkerPool &m_workers;
    AudioLimits m_limits;
    std::chrono::milliseconds m_timeout;
};

} // namespace quillmere::server
