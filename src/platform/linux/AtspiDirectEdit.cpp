/*
 * Replaces the single selection of an AT-SPI element by deleting it and inserting the replacement
 * at its start. Text is handled as code-point lists because AT-SPI offsets count characters. After
 * each step the whole text is read again and compared with the expected result. An edit the
 * application ignored is reported as notTaken. Any other change, or an insert that could not be
 * undone, is reported as textDisturbed.
 */
#include "AtspiDirectEdit.h"

#include "platform/PlatformLogging.h"

#include <optional>

namespace quillmere::platform {

using atspi::CallError;
using atspi::GMemory;
using atspi::GObjectPtr;

namespace {

// AT-SPI counts offsets in characters (code points), not in UTF-16 units.
using Characters = QList<char32_t>;

Characters charactersOf(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    // toUcs4 gives one entry per code point, so a character outside the Basic Multilingual Plane
    // counts once, as AT-SPI counts it.
    return {codePoints.cbegin(), codePoints.cend()};
}

std::optional<Characters> contentsOf(AtspiText *text)
{
    CallError error;
    // An end offset of -1 asks AT-SPI for the text up to its end.
    const GMemory<gchar> all(atspi_text_get_text(text, 0, -1, error.out()));
    if (error || !all)
        return std::nullopt;
    return charactersOf(QString::fromUtf8(all.get()));
}

Characters spliced(const Characters &text, qsizetype start, qsizetype end, const Characters &inserted)
{
    // For example, "hello" spliced from 1 to 3 with "X" gives "hXlo".
    return text.first(start) + inserted + text.sliced(end);
}

bool insert(AtspiEditableText *editable, gint position, const Characters &characters)
{
    // The length is in bytes for GTK and taken as an upper bound by the other toolkits.
    const QByteArray utf8 = QString::fromUcs4(characters.constData(), characters.size()).toUtf8();
    CallError error;
    return atspi_editable_text_insert_text(editable, position, utf8.constData(), gint(utf8.size()), error.out()) &&
           !error;
}

bool remove(AtspiEditableText *editable, gint start, gint end)
{
    CallError error;
    return atspi_editable_text_delete_text(editable, start, end, error.out()) && !error;
}

} // namespace

DirectEdit replaceSelectionOf(AtspiAccessible *element, const QString &replacement)
{
    const GObjectPtr<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(element));
    const GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(element));
    if (!editable || !text)
        return DirectEdit::notEditable;
    CallError error;
    // Exactly one selection is needed; with zero or several, it is unclear which text to replace.
    if (atspi_text_get_n_selections(text.get(), error.out()) != 1 || error)
        return DirectEdit::noSelection;
    const GMemory<AtspiRange> range(atspi_text_get_selection(text.get(), 0, error.out()));
    const std::optional<Characters> before = contentsOf(text.get());
    // The range must be non-empty and lie inside the text just read, or the slices below would go
    // out of bounds.
    if (!range || !before || range->start_offset < 0 || range->start_offset >= range->end_offset ||
        range->end_offset > before->size())
        return DirectEdit::noSelection;
    const gint start = range->start_offset;
    const gint end = range->end_offset;
    // The selected characters are kept so they can be put back if the insertion fails.
    const Characters selected = before->sliced(start, end - start);
    const Characters replacementCharacters = charactersOf(replacement);

    const Characters withoutSelection = spliced(*before, start, end, {});
    // The call's result is not trusted; the text read back afterwards decides what happened.
    remove(editable.get(), start, end);
    const std::optional<Characters> afterRemoval = contentsOf(text.get());
    // The text is unchanged, so the element ignored the deletion and nothing needs undoing.
    if (afterRemoval == before)
        return DirectEdit::notTaken;
    if (afterRemoval != withoutSelection) {
        qCWarning(lcPlatform) << "the application removed other text than its selection";
        return DirectEdit::textDisturbed;
    }

    // As with the removal, the read-back decides success, not the call's return value.
    insert(editable.get(), start, replacementCharacters);
    if (contentsOf(text.get()) == spliced(*before, start, end, replacementCharacters))
        return DirectEdit::replaced;
    // The selection is gone but the replacement did not arrive as asked: the selection goes back.
    qCInfo(lcPlatform) << "the application did not take the inserted text; its selection is put back";
    // The selection is put back only if the text still matches the state after removal; a partial
    // insert cannot be undone safely and is reported as disturbed.
    if (contentsOf(text.get()) == withoutSelection && insert(editable.get(), start, selected) &&
        contentsOf(text.get()) == before)
        return DirectEdit::notTaken;
    return DirectEdit::textDisturbed;
}

} // namespace quillmere::platform
