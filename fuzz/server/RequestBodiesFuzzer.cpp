// The bodies clients send: the writing request (with its action checks and the prompt built from it) and
// the transcription upload. The first byte picks which one the rest is.

#include "rewrite/ActionCatalogue.h"
#include "rewrite/PromptBuilder.h"
#include "rewrite/RewriteRequest.h"
#include "transcribe/TranscribeRequest.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere::server;
    if (size == 0)
        return 0;
    const std::string_view body(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        const auto parsed = parseRewriteRequest(body, 4096);
        if (const auto *request = std::get_if<RewriteRequest>(&parsed)) {
            if (!request->isWarmUp() && !validateActions(*request))
                (void)buildChatPrompt(*request);
        }
    } else {
        (void)parseTranscribeRequest(body, AudioLimits{4, 4096});
    }
    return 0;
}
