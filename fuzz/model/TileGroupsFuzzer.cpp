// A stored or synced "tileGroups" value: whatever the bytes, decoding answers a list or
// nothing, and a decoded list survives being written and read again.

#include "support/FuzzCheck.h"

#include "model/RecordCoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<QList<model::TileGroup>> groups = model::decodeTileGroups(bytes);
    if (!groups)
        return 0;
    const QByteArray encoded = model::encodeTileGroups(*groups);
    fuzz::check(model::decodeTileGroups(encoded) == groups, "tile groups decode to what was encoded");
    fuzz::check(model::encodeTileGroups(*groups) == encoded, "encoding is deterministic");
    return 0;
}
