// Uploaded recordings are outside input: any bytes must decode or be refused, never crash,
// and never produce more audio than the duration limit allows.

#include "speech/AudioDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const quillmere::server::AudioDecoder decoder(16000, std::chrono::seconds(60));
    const auto result = decoder.decode({reinterpret_cast<const char *>(data), size});
    if (result.ok() && result.samples.size() > static_cast<std::size_t>(16000 * 61))
        std::abort();
    return 0;
}
