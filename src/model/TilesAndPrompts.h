#pragma once

#include "CustomPrompt.h"
#include "TileGroup.h"

#include <QUuid>

#include <functional>
#include <optional>

namespace quillmere::model {

// The operations the views use on the user's tiles and custom prompts. They keep the invariant
// that a prompt added to the keyboard has one "custom_<id>" tile and any other prompt has none.
// Every change assigns a whole list back, so that its change rule (save, upload, publish) runs.
class TilesAndPrompts {
public:
    struct Lists {
        const QList<TileGroup> &groups;
        const QList<CustomPrompt> &customPrompts;
        std::function<void(const QList<TileGroup> &)> setGroups;
        std::function<void(const QList<CustomPrompt> &)> setCustomPrompts;
    };

    explicit TilesAndPrompts(Lists lists);

    // Enabled tiles of all groups, stably sorted by sortOrder.
    [[nodiscard]] QList<AITile> enabledTiles() const;
    // The custom prompt with this id; null when there is none.
    [[nodiscard]] const CustomPrompt *customPrompt(const QUuid &promptId) const;
    [[nodiscard]] bool containsTileWithAction(const QString &action) const;
    [[nodiscard]] bool containsTileWithPrompt(const QString &prompt) const;
    void removeTilesWithAction(const QString &action);
    void removeTilesWithPrompt(const QString &prompt);

    void setAddedToKeyboard(bool added, const QUuid &promptId);
    void addCustomPromptTile(const CustomPrompt &prompt);
    void removeCustomPromptTile(const CustomPrompt &prompt);
    void updateCustomPrompt(const QUuid &promptId, const QString &name, const QString &prompt,
                            const std::optional<QStringList> &actionCodes,
                            const std::optional<QString> &sourceLanguage);
    void deleteCustomPrompt(const QUuid &promptId);
    void reorderTiles(const QList<QUuid> &ids);

private:
    // Where the first custom prompt with this id is.
    [[nodiscard]] std::optional<qsizetype> indexOfPrompt(const QUuid &promptId) const;
    enum class WriteWhen { TileRemoved, AnyGroup };
    // Removes the tiles that match and writes the groups once: when a tile went, or always
    // (when there is a group at all).
    template <typename Predicate> void removeTilesWhere(Predicate matches, WriteWhen when);

    Lists m_lists;
};

} // namespace quillmere::model
