/*
 * Looks up the gradient colour pair for a library category id in a fixed table, falls back to a
 * default pair, and turns the hex strings into colours.
 */
#include "CategoryPalette.h"

#include "style/HexColor.h"

namespace quillmere::model {

namespace {

struct PaletteRow {
    const char16_t *id;
    const char16_t *top;
    const char16_t *bottom;
};

constexpr PaletteRow kPalette[] = {
    {u"my-selection", u"#8CE8A0", u"#44C868"},
    {u"rewrite-and-improve", u"#8EB0F0", u"#4A78E0"},
    {u"tone", u"#BCA0F0", u"#8860D8"},
    {u"summarize-and-format", u"#80DCD8", u"#38B8B4"},
    {u"format", u"#80DCD8", u"#38B8B4"},
    {u"summarize", u"#F0D880", u"#D8B830"},
    {u"command", u"#FCB880", u"#F09040"},
    {u"work", u"#F4B094", u"#E88060"},
    {u"study", u"#80E0B8", u"#38C890"},
    {u"translate", u"#80C4F0", u"#3898D8"},
    {u"translate-dual-view", u"#E89CC8", u"#D860A8"},
    {u"custom-prompt", u"#9EDFF5", u"#5FC4EA"},
};

constexpr PaletteRow kDefault = {u"", u"#8EB0F0", u"#4A78E0"};

} // namespace

CategoryColors categoryPalette(QStringView categoryId)
{
    // kDefault is only the fallback and its id is never compared, so an id that matches no row
    // keeps this pair.
    const PaletteRow *match = &kDefault;
    for (const PaletteRow &row : kPalette) {
        // The comparison is exact and case-sensitive, and the first matching row wins; "format"
        // and "summarize-and-format" are separate rows that happen to share a pair.
        if (categoryId == QStringView(row.id)) {
            match = &row;
            break;
        }
    }
    return {style::colorFromHex(QStringView(match->top)), style::colorFromHex(QStringView(match->bottom))};
}

} // namespace quillmere::model
