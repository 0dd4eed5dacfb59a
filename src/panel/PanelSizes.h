#pragma once

#include "PanelState.h"

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::panel {

// The panel remembers one size for its tile list and one for its results, since a result wants
// room for the text beside the tiles.
enum class PanelSizeGroup { tiles, results };

[[nodiscard]] PanelSizeGroup panelSizeGroup(PanelState::Kind state);
[[nodiscard]] QSize defaultPanelSize(PanelSizeGroup group);
[[nodiscard]] QSize minimumPanelSize(PanelSizeGroup group);

// "640x420": the size, raised to the group's minimum; none when the text is not a size.
[[nodiscard]] std::optional<QSize> parseStoredPanelSize(QStringView text, PanelSizeGroup group);
// Rounded to whole pixels (halves away from zero) and raised to the group's minimum.
[[nodiscard]] QString storedPanelSizeText(QSizeF size, PanelSizeGroup group);

// The two sizes, kept in the preferences.
class PanelSizeMemory {
public:
    explicit PanelSizeMemory(platform::Preferences &preferences) : m_preferences(preferences) {}

    // The stored size; the group's default when none is stored or the stored text is not a size.
    [[nodiscard]] QSize size(PanelSizeGroup group) const;
    void remember(PanelSizeGroup group, QSizeF size);

    [[nodiscard]] static QString preferencesKey(PanelSizeGroup group);

private:
    platform::Preferences &m_preferences;
};

} // namespace quillmere::panel
