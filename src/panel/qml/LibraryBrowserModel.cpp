/*
 * Builds a flat list model of section headers and their entries for QML, drawn from the view
 * model's panel tiles, the library catalogue and the store's custom prompts. setViewModel connects
 * to the store's group and custom prompt signals so that each such change calls refresh, and
 * toggleCategory flips a section in m_expanded and refreshes the same way. Every refresh rebuilds
 * all rows with buildRows, then compares row keys to choose between a full model reset and a
 * dataChanged over every row. toggleAdded and runLater act on the entry variant a row holds and do
 * nothing for header rows.
 */
#include "LibraryBrowserModel.h"

#include "DeferredRun.h"
#include "MySelection.h"

#include "model/AppStore.h"
#include "model/CategoryPalette.h"
#include "panel/PanelViewModel.h"
#include "text/Translation.h"

using namespace Qt::StringLiterals;

namespace quillmere::panel::qml {

namespace {

// Serves both as the section id of the My Selection rows and as the key passed to categoryPalette
// for their header colour.
const QString kMySelection = u"my-selection"_s;
const QString kCustomPrompts = u"custom-prompt"_s;
const QColor kCustomPromptColor(0x00, 0xA3, 0xA3);
const QString kCustomPromptSymbol = u"wand.and.sparkles.inverse"_s;

} // namespace

QString LibraryBrowserModel::Row::key() const
{
    // Headers give "sectionId/" and entries "sectionId/title": a header of my-selection gives
    // "my-selection/", and an entry titled Fix gives "my-selection/Fix". refresh compares only
    // these keys, so changes to icon, colour or flags leave them equal.
    return sectionId + u'/' + (isHeader() ? QString() : title);
}

void LibraryBrowserModel::setViewModel(PanelViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    // Drops the links to the previous store, so its signals no longer refresh this model.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_viewModel = viewModel;
    if (viewModel) {
        model::AppStore &store = viewModel->store();
        m_connections = {
            connect(&store, &model::AppStore::groupsChanged, this, &LibraryBrowserModel::refresh),
            connect(&store, &model::AppStore::customPromptsChanged, this, &LibraryBrowserModel::refresh),
        };
    }
    // Always a full reset, even to no rows when viewModel is null, because the rows now come from
    // another store. m_expanded is kept, so open sections stay open.
    beginResetModel();
    m_rows = buildRows();
    endResetModel();
    Q_EMIT viewModelChanged();
}

void LibraryBrowserModel::toggleCategory(const QString &sectionId)
{
    // QSet::remove returns false when the id was absent, so the id is inserted instead, which
    // flips its state.
    if (!m_expanded.remove(sectionId))
        m_expanded.insert(sectionId);
    refresh();
}

void LibraryBrowserModel::toggleAdded(int row)
{
    if (!m_viewModel || row < 0 || row >= m_rows.size())
        return;
    // Copied, so the entry stays valid if the store's change signal rebuilds m_rows during the
    // calls below.
    const Row entry = m_rows.at(row);
    model::AppStore &store = m_viewModel->store();
    // Tiles are only ever removed from My Selection, library prompts are toggled in or out, and
    // custom prompts flip their keyboard flag.
    if (const auto *tile = std::get_if<model::AITile>(&entry.entry))
        removeFromMySelection(store, *tile);
    else if (const auto *prompt = std::get_if<model::LibraryPrompt>(&entry.entry))
        toggleMySelection(store, *prompt, entry.color);
    else if (const auto *custom = std::get_if<model::CustomPrompt>(&entry.entry))
        store.setAddedToKeyboard(!custom->isAddedToKeyboard, custom->id);
}

void LibraryBrowserModel::runLater(int row) const
{
    if (!m_viewModel || row < 0 || row >= m_rows.size())
        return;
    const Entry &entry = m_rows.at(row).entry;
    if (const auto *tile = std::get_if<model::AITile>(&entry))
        runTileLater(*m_viewModel, *tile);
    else if (const auto *prompt = std::get_if<model::LibraryPrompt>(&entry))
        qml::runLater(*m_viewModel, {*prompt});
    else if (const auto *custom = std::get_if<model::CustomPrompt>(&entry))
        qml::runLater(*m_viewModel, {*custom});
}

int LibraryBrowserModel::rowCount(const QModelIndex &parent) const
{
    // A flat list, so a valid parent never has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant LibraryBrowserModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range or child indexes before m_rows is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IsHeaderRole:
        return row.isHeader();
    case SectionIdRole:
        return row.sectionId;
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case IconRole:
        return row.icon;
    case ColorRole:
        return row.color;
    case IsExpandedRole:
        return row.isExpanded;
    case IsAddedRole:
        return row.isAdded;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryBrowserModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"}, {SectionIdRole, "sectionId"},   {TitleRole, "title"},    {IconRole, "icon"},
            {ColorRole, "color"},       {IsExpandedRole, "isExpanded"}, {IsAddedRole, "isAdded"}};
}

// Section order is My Selection (only when there are tiles), then each catalogue category except
// command, then custom prompts (only when there are any). Entry rows always have isExpanded false.
QList<LibraryBrowserModel::Row> LibraryBrowserModel::buildRows() const
{
    QList<Row> rows;
    if (!m_viewModel)
        return rows;
    const model::AppStore &store = m_viewModel->store();

    const QList<model::AITile> &tiles = m_viewModel->panelTiles();
    if (!tiles.isEmpty()) {
        // The header takes the palette colour, while each tile row takes its own colour string
        // parsed by QColor::fromString.
        const QColor color = model::categoryPalette(kMySelection).bottom;
        QList<Row> entries;
        for (const model::AITile &tile : tiles)
            entries.append({kMySelection, model::displayTitle(tile), tile.icon, QColor::fromString(tile.color), false,
                            true, tile});
        appendSection(
            rows, {kMySelection, Quillmere::tr("My Selection"), u"checkmark.circle.fill"_s, color, false, false, {}},
            entries);
    }

    for (const model::LibraryCategory &category : model::libraryCategories()) {
        if (category.id == u"command"_s)
            continue;
        const QColor color = model::categoryPalette(category.id).bottom;
        QList<Row> entries;
        for (const model::LibraryPrompt &prompt : category.prompts)
            entries.append(
                {category.id, prompt.name, prompt.icon, color, false, isInMySelection(store, prompt), prompt});
        appendSection(rows, {category.id, category.name, category.icon, color, false, false, {}}, entries);
    }

    if (!store.customPrompts().isEmpty()) {
        QList<Row> entries;
        for (const model::CustomPrompt &prompt : store.customPrompts())
            entries.append({kCustomPrompts, prompt.name, kCustomPromptSymbol, kCustomPromptColor, false,
                            prompt.isAddedToKeyboard, prompt});
        appendSection(rows,
                      {kCustomPrompts,
                       Quillmere::tr("Custom AI Prompts"),
                       kCustomPromptSymbol,
                       kCustomPromptColor,
                       false,
                       false,
                       {}},
                      entries);
    }
    return rows;
}

void LibraryBrowserModel::appendSection(QList<Row> &rows, Row header, const QList<Row> &entries) const
{
    // Only ids in m_expanded open, so a collapsed section adds just its header row.
    header.isExpanded = m_expanded.contains(header.sectionId);
    rows.append(header);
    if (header.isExpanded)
        rows.append(entries);
}

void LibraryBrowserModel::refresh()
{
    QList<Row> next = buildRows();
    // Opening a section with three entries adds three keys, so the rows differ and the model
    // resets. Toggling isAdded keeps every key and takes the dataChanged path instead.
    const bool sameRows = std::ranges::equal(next, m_rows, {}, &Row::key, &Row::key);
    if (!sameRows) {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }
    // Rows are replaced even when the keys match, so data() reads the new flags and colours.
    m_rows = std::move(next);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1));
}

} // namespace quillmere::panel::qml
