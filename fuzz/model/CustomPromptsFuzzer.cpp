// A stored or synced "customPrompts" value: decode, encode, decode gives the same prompts.

#include "support/FuzzCheck.h"

#include "model/RecordCoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    // fromRawData wraps the fuzzer's bytes without copying them, so bytes is valid only during
    // this call.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<QList<model::CustomPrompt>> prompts = model::decodeCustomPrompts(bytes);
    // Input that does not decode ends quietly; only accepted values are checked.
    if (!prompts)
        return 0;
    const std::optional<QList<model::CustomPrompt>> again =
        model::decodeCustomPrompts(model::encodeCustomPrompts(*prompts));
    fuzz::check(again.has_value(), "encoded prompts decode");
    fuzz::check(*again == *prompts, "custom prompts decode to what was encoded");
    for (const model::CustomPrompt &prompt : *prompts)
        fuzz::check(prompt.tileAction().size() == 7 + 36, "a decoded prompt has a canonical id");
    return 0;
}
