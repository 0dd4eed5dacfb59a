/*
 * Gives Google Test PrintTo overloads for tiles, groups and custom prompts in quillmere::model, so
 * argument-dependent lookup finds them. Each record writes itself through writeJson into a
 * JsonWriter, whose taken text is printed.
 */
#pragma once

// Failure messages show records in their stored JSON form.

#include "model/CustomPrompt.h"
#include "model/JsonWriter.h"
#include "model/TileGroup.h"

#include <ostream>

namespace quillmere::model {

template <typename Record> void printAsJson(const Record &record, std::ostream *os)
{
    JsonWriter writer;
    record.writeJson(writer);
    *os << writer.take().toStdString();
}

inline void PrintTo(const AITile &tile, std::ostream *os)
{
    printAsJson(tile, os);
}

inline void PrintTo(const TileGroup &group, std::ostream *os)
{
    printAsJson(group, os);
}

inline void PrintTo(const CustomPrompt &prompt, std::ostream *os)
{
    printAsJson(prompt, os);
}

} // namespace quillmere::model
