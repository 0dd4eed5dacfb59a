#pragma once

#include "model/AITile.h"
#include "model/CustomPrompt.h"
#include "model/LibraryCatalogue.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <variant>

namespace quillmere::panel {

class PanelViewModel;

// One row of the library browser: a section's header or one of its entries.
struct LibraryBrowserRow {
    using Entry = std::variant<std::monostate, model::AITile, model::LibraryPrompt, model::CustomPrompt>;

    // Unique in the list and the same for the same section or entry on every build, so that a
    // rebuild can be told apart into rows that came, went or changed.
    QString key;
    QString sectionId;
    QString title;
    QString icon;
    QColor color;
    bool isExpanded = false; // headers
    bool isAdded = false;    // entries: in My Selection (custom prompts: on the keyboard)
    Entry entry;             // monostate: the section's header

    [[nodiscard]] bool isHeader() const { return std::holds_alternative<std::monostate>(entry); }
};

// For each section (My Selection while it has tiles, the catalogue's categories, the custom
// prompts while there are any) a header, followed by its entries when its id is in expanded.
[[nodiscard]] QList<LibraryBrowserRow> libraryBrowserRows(const PanelViewModel &viewModel,
                                                          const QSet<QString> &expanded);

} // namespace quillmere::panel
