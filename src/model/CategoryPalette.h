#pragma once

#include <QColor>
#include <QString>

namespace quillmere::model {

struct CategoryColors {
    QColor top;
    QColor bottom; // the category colour of rows, search results and new tiles
};

// Colours of a library category id; unknown ids (and "") get the default pair.
[[nodiscard]] CategoryColors categoryPalette(QStringView categoryId);

} // namespace quillmere::model
