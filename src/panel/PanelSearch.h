#pragma once

#include "model/CustomPrompt.h"
#include "model/LibraryCatalogue.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <variant>

namespace quillmere::panel {

// One hit of the tile pane's search: a library prompt or one of the user's custom prompts.
struct PanelSearchResult {
    std::variant<model::LibraryPrompt, model::CustomPrompt> prompt;

    // "lib:<category name>—<subcategory>—<name>" or "custom:<UUID>": equal prompts listed twice
    // in the library share one.
    [[nodiscard]] QString identifier() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] bool isCustom() const { return std::holds_alternative<model::CustomPrompt>(prompt); }
};

// The prompts whose name or text contains the trimmed query (case-insensitive), each once, library
// prompts that run as free instructions left out, sorted by title in the user's locale; equal
// titles keep library before custom and catalogue order. Empty for a blank query.
[[nodiscard]] QList<PanelSearchResult> searchPrompts(QStringView query, const QList<model::LibraryCategory> &library,
                                                     const QList<model::CustomPrompt> &customPrompts);

} // namespace quillmere::panel
