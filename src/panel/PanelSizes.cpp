/*
 * Maps panel states to two size groups and converts each group's size to and from the
 * "WIDTHxHEIGHT" text kept in the preferences. Reading goes through parseStoredPanelSize, which
 * splits the text on 'x', checks each side with sideLength and raises the result to the group's
 * minimum. Writing rounds a fractional size and raises it the same way before formatting it.
 * PanelSizeMemory keeps one preferences key per group and falls back to the group's default when
 * the entry is missing or unreadable.
 */
#include "PanelSizes.h"

#include "PanelLogging.h"

#include "platform/Preferences.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

// Each side is raised on its own: 200x400 against a 280x300 minimum gives 280x400.
QSize raisedTo(QSize size, QSize minimum)
{
    return size.expandedTo(minimum);
}

// A finite number that fits a window's side; rounded like the written form.
std::optional<int> sideLength(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Larger than any screen; beyond it the int conversion would overflow.
    constexpr double longestSide = 1 << 20;
    // 1 << 20 is 1048576; a negative side passes this check and is left for the caller's minimum
    // to raise.
    if (!ok || !std::isfinite(value) || std::abs(value) > longestSide)
        return std::nullopt;
    // std::round takes halves away from zero: "640.5" gives 641.
    return static_cast<int>(std::round(value));
}

} // namespace

PanelSizeGroup panelSizeGroup(PanelState::Kind state)
{
    return state == PanelState::Kind::Tiles ? PanelSizeGroup::tiles : PanelSizeGroup::results;
}

QSize defaultPanelSize(PanelSizeGroup group)
{
    return group == PanelSizeGroup::tiles ? QSize(280, 300) : QSize(800, 300);
}

QSize minimumPanelSize(PanelSizeGroup group)
{
    return group == PanelSizeGroup::tiles ? QSize(280, 300) : QSize(560, 300);
}

std::optional<QSize> parseStoredPanelSize(QStringView text, PanelSizeGroup group)
{
    // SkipEmptyParts makes "640xx420" two pieces and accepts it, while "640x" is one piece and is
    // refused.
    const QList<QStringView> pieces = text.split(u'x', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const std::optional<int> width = sideLength(pieces[0]);
    const std::optional<int> height = sideLength(pieces[1]);
    if (!width || !height)
        return std::nullopt;
    // For results, "100x900" gives 560x900.
    return raisedTo(QSize(*width, *height), minimumPanelSize(group));
}

QString storedPanelSizeText(QSizeF size, PanelSizeGroup group)
{
    // No range check here, unlike parsing: only the rounding and the minimum apply.
    const QSize rounded(static_cast<int>(std::round(size.width())), static_cast<int>(std::round(size.height())));
    const QSize stored = raisedTo(rounded, minimumPanelSize(group));
    return u"%1x%2"_s.arg(stored.width()).arg(stored.height());
}

QSize PanelSizeMemory::size(PanelSizeGroup group) const
{
    const QString key = preferencesKey(group);
    // A missing key returns the default silently; only a present but unreadable value logs a
    // warning.
    if (!m_preferences.contains(key))
        return defaultPanelSize(group);
    if (const std::optional<QString> stored = m_preferences.string(key)) {
        if (const std::optional<QSize> size = parseStoredPanelSize(*stored, group))
            return *size;
    }
    // Reached when the stored value is not a string, or is a string that does not parse as a size.
    qCWarning(lcPanel) << "the stored panel size" << key << "is not a size:" << m_preferences.object(key)
                       << "- using the default";
    return defaultPanelSize(group);
}

void PanelSizeMemory::remember(PanelSizeGroup group, QSizeF size)
{
    m_preferences.setValue(preferencesKey(group), storedPanelSizeText(size, group));
}

QString PanelSizeMemory::preferencesKey(PanelSizeGroup group)
{
    return group == PanelSizeGroup::tiles ? u"floatingPanelSize.tiles"_s : u"floatingPanelSize.results"_s;
}

} // namespace quillmere::panel
