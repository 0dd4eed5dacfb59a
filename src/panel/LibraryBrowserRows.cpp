/*
 * Builds the library browser's flat list of rows from the panel view model: a My Selection section
 * when the panel has tiles, one section per catalogue category except "command", and a custom
 * prompts section when the store holds any. RowList takes each section's header and its entries in
 * turn, keeps the entries only for sections whose id is in the expanded set, and gives every row
 * its key. The result is rebuilt whole on each call.
 */
#include "LibraryBrowserRows.h"

#include "PanelViewModel.h"

#include "model/AppStore.h"
#include "model/CategoryPalette.h"
#include "model/MySelection.h"
#include "text/Translation.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

const QString kMySelection = u"my-selection"_s;
const QString kCustomPrompts = u"custom-prompt"_s;
const QColor kCustomPromptColor(0x00, 0xA3, 0xA3);
const QString kCustomPromptSymbol = u"wand.and.sparkles.inverse"_s;

using Row = LibraryBrowserRow;

class RowList {
public:
    explicit RowList(const QSet<QString> &expanded) : m_expanded(expanded) {}

    // Entries come with what tells them apart within their section as key; the list makes the
    // keys unique across sections.
    void appendSection(Row header, const QList<Row> &entries)
    {
        // Headers are keyed by the bare section id; entries get the section id, a slash and their
        // own key, so an entry named like a section does not clash with that section's header.
        header.key = header.sectionId;
        header.isExpanded = m_expanded.contains(header.sectionId);
        m_rows.append(header);
        // A collapsed section adds only its header, so its entries never reach uniqueKey and never
        // use up an occurrence number.
        if (!header.isExpanded)
            return;
        for (Row entry : entries) {
            // The section prefix keeps apart equal entry keys in different sections; uniqueKey
            // then handles repeats within one section.
            entry.key = uniqueKey(header.sectionId + u'/' + entry.key);
            m_rows.append(std::move(entry));
        }
    }

    [[nodiscard]] QList<Row> take() { return std::move(m_rows); }

private:
    // A repeated identity (the same tile twice in the store) is numbered by its occurrence.
    QString uniqueKey(const QString &key)
    {
        // The subscript inserts 0 on first sight and the post-increment returns the old count: the
        // first "a/b" stays "a/b", the second becomes "a/b#1", the third "a/b#2".
        const int earlier = m_seen[key]++;
        return earlier == 0 ? key : key + u'#' + QString::number(earlier);
    }

    // Held by reference, so the set passed to the constructor must outlive the RowList.
    const QSet<QString> &m_expanded;
    QHash<QString, int> m_seen;
    QList<Row> m_rows;
};

} // namespace

QList<LibraryBrowserRow> libraryBrowserRows(const PanelViewModel &viewModel, const QSet<QString> &expanded)
{
    RowList rows(expanded);
    const model::AppStore &store = viewModel.store();

    // My Selection entries are keyed by the tile's UUID without braces, and isAdded is always true
    // because every tile listed here is already in My Selection.
    if (const QList<model::AITile> &tiles = viewModel.panelTiles(); !tiles.isEmpty()) {
        QList<Row> entries;
        for (const model::AITile &tile : tiles)
            entries.append({tile.id.toString(QUuid::WithoutBraces), kMySelection, model::displayTitle(tile), tile.icon,
                            QColor::fromString(tile.color), false, true, tile});
        rows.appendSection({{},
                            kMySelection,
                            Quillmere::tr("My Selection"),
                            u"checkmark.circle.fill"_s,
                            model::categoryPalette(kMySelection).bottom,
                            false,
                            false,
                            {}},
                           entries);
    }

    // Categories keep catalogue order; the "command" category is skipped, and each entry's isAdded
    // is asked of the store through isInMySelection.
    for (const model::LibraryCategory &category : model::libraryCategories()) {
        if (category.id == u"command"_s)
            continue;
        const QColor color = model::categoryPalette(category.id).bottom;
        QList<Row> entries;
        for (const model::LibraryPrompt &prompt : category.prompts)
            entries.append({prompt.name, category.id, prompt.name, prompt.icon, color, false,
                            model::isInMySelection(store, prompt), prompt});
        rows.appendSection({{}, category.id, category.name, category.icon, color, false, false, {}}, entries);
    }

    // Custom prompt entries report isAdded from isAddedToKeyboard rather than from My Selection
    // membership.
    if (!store.customPrompts().isEmpty()) {
        QList<Row> entries;
        for (const model::CustomPrompt &prompt : store.customPrompts())
            entries.append({prompt.id.toString(QUuid::WithoutBraces), kCustomPrompts, prompt.name, kCustomPromptSymbol,
                            kCustomPromptColor, false, prompt.isAddedToKeyboard, prompt});
        rows.appendSection({{},
                            kCustomPrompts,
                            Quillmere::tr("Custom AI Prompts"),
                            kCustomPromptSymbol,
                            kCustomPromptColor,
                            false,
                            false,
                            {}},
                           entries);
    }
    // Taking the rows moves them out of the RowList, which is not used afterwards.
    return rows.take();
}

} // namespace quillmere::panel
