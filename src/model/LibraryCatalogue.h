#pragma once

#include "AITile.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere::model {

struct LibraryPrompt {
    QString name;
    QString prompt;
    QString icon;
    QString subcategory;
    QString categoryName;
    std::optional<QString> action;

    friend bool operator==(const LibraryPrompt &, const LibraryPrompt &) = default;
};

struct LibraryCategory {
    QString id;
    QString name;
    QString icon;
    QList<LibraryPrompt> prompts;
};

// The built-in library: eight categories, 170 prompts, names localised at first use.
[[nodiscard]] const QList<LibraryCategory> &libraryCategories();

// A fresh build of the catalogue under the current translators (libraryCategories() caches one).
[[nodiscard]] QList<LibraryCategory> buildLibraryCategories();

// The first library prompt with this action code, in catalogue order.
[[nodiscard]] const LibraryPrompt *libraryPromptForAction(QStringView action);

// The title the views show for a tile: the library name of its action, else its own title localised.
[[nodiscard]] QString displayTitle(const AITile &tile);

} // namespace quillmere::model
