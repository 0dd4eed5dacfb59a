#pragma once

// Failure messages show records in their stored JSON form.

#include "model/CustomPrompt.h"
#include "model/TileGroup.h"

#include <QJsonDocument>

#include <ostream>

namespace quillmere::model {

inline void PrintTo(const AITile &tile, std::ostream *os)
{
    *os << QJsonDocument(tile.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const TileGroup &group, std::ostream *os)
{
    *os << QJsonDocument(group.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const CustomPrompt &prompt, std::ostream *os)
{
    *os << QJsonDocument(prompt.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace quillmere::model
