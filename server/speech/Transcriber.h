#pragma once

#include "net/Asio.h"

#include <memory>
#include <string>

namespace quillmere::server {

namespace net {
class CurlMulti;
}

struct TranscriptionOutcome {
    enum class Kind { text, noSpeech, undecodableAudio, failed };
    Kind kind = Kind::failed;
    std::string text;    // the transcript when kind == text
    std::string message; // a short reason for the other kinds (never secrets)
};

// A recogniser that computes: it blocks its caller, so the server runs it on threads of its own.
class Transcriber {
public:
    virtual ~Transcriber() = default;
    // `audio` is the uploaded file (MPEG-4/AAC as the client records it). Thread-safe.
    virtual TranscriptionOutcome transcribe(const std::string &audio) = 0;
};

// Transcription as the network thread asks for it: without blocking, and given up when the caller is cancelled.
class TranscriptionService {
public:
    virtual ~TranscriptionService() = default;
    virtual asio::awaitable<TranscriptionOutcome> transcribe(std::string audio) = 0;
};

struct OfflineTranscriberConfig {
    std::string modelDirectory; // empty = Debian's pocketsphinx en-us model
};

// Loads the speech model now. A model that cannot be loaded does not throw: the transcriber then answers
// every request `failed` with the reason, so the rest of the server keeps working.
std::unique_ptr<Transcriber> makeOfflineTranscriber(const OfflineTranscriberConfig &config);

struct UpstreamTranscriberConfig {
    std::string baseUrl; // e.g. https://host/v1; "/audio/transcriptions" is appended
    std::string apiKey;  // sent as a bearer token; none when empty
    std::string model;
    int timeoutSeconds = 120; // for connecting, and for each read or write
};

// An OpenAI-compatible transcription endpoint, reached through `curl` on its executor.
std::unique_ptr<TranscriptionService> makeUpstreamTranscriber(const UpstreamTranscriberConfig &config,
                                                              net::CurlMulti &curl);

} // namespace quillmere::server
