/*
 * Maps the views' symbol names to paths of bundled SVG resources through a constant table sorted
 * by name and searched by binary search. symbolIconFile is the strict lookup.
 * symbolIconFileOrNeutral falls back to a placeholder and warns once per unknown name, and
 * symbolNames lists the table in its own order. The binary search is correct only while the table
 * stays sorted, so a new entry must go in its sorted place.
 */
#include "SymbolTable.h"

#include "StyleLogging.h"

#include <QSet>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace quillmere::style {

namespace {

// One table row that pairs a name with a file path. Both point at string literals, so nothing is
// owned or freed. Several names may share one file, as both user-check rows do.
struct SymbolIcon {
    // The name is ASCII text, compared as Latin-1 against the UTF-16 name being looked up.
    const char *name;
    const char *file; // below src/style/icons/, as in the icon package
};

// Sorted by name (a test checks). scripts/refresh-icons.sh copies exactly the files named here.
// clang-format off
constexpr SymbolIcon kSymbolIcons[] = {
    {"arrow.clockwise",                         "outline/reload.svg"},
    {"arrow.down.right.and.arrow.up.left",      "outline/arrows-diagonal-minimize-2.svg"},
    {"arrow.left.arrow.right",                  "outline/arrows-left-right.svg"},
    {"arrow.left.arrow.right.circle",           "outline/arrows-exchange.svg"},
    {"arrow.right",                             "outline/arrow-right.svg"},
    {"arrow.up.left.and.arrow.down.right",      "outline/arrows-diagonal.svg"},
    {"arrow.up.right",                          "outline/arrow-up-right.svg"},
    {"arrow.up.right.square",                   "outline/external-link.svg"},
    {"arrowshape.turn.up.left",                 "outline/arrow-back-up.svg"},
    {"bolt",                                    "outline/bolt.svg"},
    {"book.pages",                              "outline/book.svg"},
    {"books.vertical.fill",                     "outline/books.svg"},
    {"brain.head.profile",                      "outline/brain.svg"},
    {"briefcase",                               "outline/briefcase.svg"},
    {"briefcase.fill",                          "outline/briefcase-2.svg"},
    {"bubble.left.and.text.bubble.right",       "outline/messages.svg"},
    {"calendar",                                "outline/calendar.svg"},
    {"calendar.badge.plus",                     "outline/calendar-plus.svg"},
    {"cart",                                    "outline/shopping-cart.svg"},
    {"character.bubble",                        "outline/message-language.svg"},
    {"character.cursor.ibeam",                  "outline/cursor-text.svg"},
    {"chart.bar",                               "outline/chart-bar.svg"},
    {"chart.line.uptrend.xyaxis",               "outline/chart-line.svg"},
    {"checklist",                               "outline/checklist.svg"},
    {"checkmark",                               "outline/check.svg"},
    {"checkmark.circle.fill",                   "filled/circle-check.svg"},
    {"checkmark.seal",                          "outline/rosette-discount-check.svg"},
    {"chevron.left",                            "outline/chevron-left.svg"},
    {"chevron.right",                           "outline/chevron-right.svg"},
    {"circle",                                  "outline/circle.svg"},
    {"cloud",                                   "outline/cloud.svg"},
    {"command",                                 "outline/command.svg"},
    {"cup.and.saucer",                          "outline/coffee.svg"},
    {"desktopcomputer",                         "outline/device-desktop.svg"},
    {"doc.on.doc",                              "outline/copy.svg"},
    {"doc.richtext",                            "outline/file-description.svg"},
    {"doc.text",                                "outline/file-text.svg"},
    {"doc.text.magnifyingglass",                "outline/file-search.svg"},
    {"envelope",                                "outline/mail.svg"},
    {"envelope.badge",                          "outline/mail-exclamation.svg"},
    {"envelope.circle",                         "outline/mail-fast.svg"},
    {"envelope.open",                           "outline/mail-opened.svg"},
    {"exclamationmark.circle.fill",             "filled/alert-circle.svg"},
    {"exclamationmark.triangle",                "outline/alert-triangle.svg"},
    {"exclamationmark.triangle.fill",           "filled/alert-triangle.svg"},
    {"face.smiling",                            "outline/mood-smile.svg"},
    {"gearshape.fill",                          "filled/settings.svg"},
    {"globe",                                   "outline/world.svg"},
    {"graduationcap.fill",                      "filled/school.svg"},
    {"hand.raised",                             "outline/hand-stop.svg"},
    {"hand.wave",                               "outline/heart-handshake.svg"},
    {"heart",                                   "outline/heart.svg"},
    {"highlighter",                             "outline/highlight.svg"},
    {"iphone",                                  "outline/device-mobile.svg"},
    {"key",                                     "outline/key.svg"},
    {"lasso.badge.sparkles",                    "outline/input-spark.svg"},
    {"lightbulb",                               "outline/bulb.svg"},
    {"line.3.horizontal",                       "outline/menu-2.svg"},
    {"line.3.horizontal.decrease",              "outline/filter-2.svg"},
    {"list.bullet",                             "outline/list.svg"},
    {"list.bullet.indent",                      "outline/indent-increase.svg"},
    {"list.number",                             "outline/list-numbers.svg"},
    {"lock.circle",                             "outline/lock-password.svg"},
    {"lock.fill",                               "filled/lock.svg"},
    {"lock.shield",                             "outline/shield-lock.svg"},
    {"lock.shield.fill",                        "filled/shield-lock.svg"},
    {"magnifyingglass",                         "outline/search.svg"},
    {"megaphone",                               "outline/speakerphone.svg"},
    {"message",                                 "outline/message.svg"},
    {"mic",                                     "outline/microphone.svg"},
    {"mic.badge.plus",                          "outline/microphone-2.svg"},
    {"mic.fill",                                "filled/microphone.svg"},
    {"minus.circle.fill",                       "filled/circle-minus.svg"},
    {"note.text",                               "outline/notes.svg"},
    {"paintbrush",                              "outline/brush.svg"},
    {"pencil",                                  "outline/pencil.svg"},
    {"pencil.and.outline",                      "outline/writing.svg"},
    {"person.crop.circle.badge.checkmark",      "outline/user-check.svg"},
    {"person.crop.circle.badge.plus",           "outline/user-plus.svg"},
    {"person.crop.circle.fill.badge.checkmark", "outline/user-check.svg"},
    {"plus",                                    "outline/plus.svg"},
    {"plus.circle",                             "outline/circle-plus.svg"},
    {"questionmark.app",                        "outline/help-square-rounded.svg"},
    {"rectangle.2.swap",                        "outline/replace.svg"},
    {"rectangle.portrait.and.arrow.right",      "outline/logout.svg"},
    {"rectangle.stack",                         "outline/stack-2.svg"},
    {"ruler",                                   "outline/ruler.svg"},
    {"sparkles",                                "outline/sparkles.svg"},
    {"square.and.pencil",                       "outline/edit.svg"},
    {"square.grid.2x2",                         "outline/layout-grid.svg"},
    {"star.bubble",                             "outline/message-star.svg"},
    {"star.fill",                               "filled/star.svg"},
    {"text.alignleft",                          "outline/align-left.svg"},
    {"text.append",                             "outline/text-plus.svg"},
    {"text.badge.minus",                        "outline/file-text-minus.svg"},
    {"text.bubble",                             "outline/message-2.svg"},
    {"textformat",                              "outline/letter-case.svg"},
    {"theatermasks",                            "outline/masks-theater.svg"},
    {"translate",                               "outline/language.svg"},
    {"trash",                                   "outline/trash.svg"},
    {"wand.and.sparkles.inverse",               "filled/wand.svg"},
    {"wand.and.stars",                          "outline/wand.svg"},
    {"xmark",                                   "outline/x.svg"},
};
// clang-format on

// What an unknown name shows: a placeholder that reads as "some icon", not as a meaning.
constexpr const char *kNeutralIcon = "outline/circle-dashed.svg";

// Prefixes a table path with the resource root: "outline/check.svg" becomes
// ":/quillmere/icons/outline/check.svg". The paths are ASCII, so reading them as Latin-1 keeps
// them exact.
QString resourcePath(const char *file)
{
    return u":/quillmere/icons/"_s + QLatin1StringView(file);
}

} // namespace

// std::lower_bound finds the first row whose name is not less than the requested one, in
// logarithmic steps. The comparator takes a row on the left and the key on the right, as
// lower_bound requires.
std::optional<QString> symbolIconFile(QStringView name)
{
    const auto *end = std::end(kSymbolIcons);
    const auto *found =
        std::lower_bound(std::begin(kSymbolIcons), end, name,
                         [](const SymbolIcon &entry, QStringView key) { return QLatin1StringView(entry.name) < key; });
    // lower_bound returns a neighbour when there is no exact match, so equality is checked.
    // "checkmark.circle" lands on "checkmark.circle.fill", which differs and yields nullopt, as
    // does a name past the last row. Matching is exact and case-sensitive.
    if (found == end || QLatin1StringView(found->name) != name)
        return std::nullopt;
    return resourcePath(found->file);
}

QString symbolIconFileOrNeutral(QStringView name)
{
    // A known name returns at once, without touching the warned set.
    if (std::optional<QString> file = symbolIconFile(name))
        return *file;
    // A process-wide set with no locking, which is why callers must stay on one thread. It grows
    // by one entry for each distinct unknown name and is never cleared.
    static QSet<QString> warned;
    // Only the first lookup of each unknown name logs; later lookups of the same name return the
    // placeholder quietly.
    if (!warned.contains(name.toString())) {
        warned.insert(name.toString());
        // The unknown name itself is logged, so the missing row can be found from the log.
        qCWarning(lcStyle) << "no icon for the symbol name" << name << "- showing a neutral icon";
    }
    // Unknown names still get a drawable path, so callers never receive an empty result.
    return resourcePath(kNeutralIcon);
}

QStringList symbolNames()
{
    QStringList names;
    // The table's row count is known at compile time, so the list is allocated once.
    names.reserve(std::size(kSymbolIcons));
    // Names come out in table order, which is the sorted order the lookup depends on. A name that
    // shares its file with another still appears once for its own row.
    for (const SymbolIcon &entry : kSymbolIcons)
        names.append(QString::fromLatin1(entry.name));
    return names;
}

} // namespace quillmere::style
