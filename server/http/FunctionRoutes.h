#pragma once

#include "transcribe/TranscribeRequest.h"

#include <QtGlobal>

#include <chrono>

namespace quillmere::server {

namespace net {
class HttpServer;
class WorkerPool;
} // namespace net
class RequestAuthorizer;
class RewriteEngine;
class TranscriptionService;

struct FunctionsConfig {
    qsizetype maxPromptChars = 200'000;
    AudioLimits audioLimits;
    std::chrono::milliseconds transcriptionTimeout{std::chrono::seconds(120)};
};

// Adds /functions/v1/rewrite, /functions/v1/transcribe and the answer for every other path but the accounts':
// all of them want bearer credentials before any byte of the body is read, and each body is limited to what
// its fields can hold. `transcription` may be null when this build has no speech recogniser. Everything given
// must outlive the server.
void addFunctionRoutes(net::HttpServer &server, const FunctionsConfig &config, RewriteEngine &engine,
                       TranscriptionService *transcription, const RequestAuthorizer &authorizer,
                       net::WorkerPool &workers);

} // namespace quillmere::server
