#include "AtspiAccessibility.h"

#include "AtspiSupport.h"
#include "FocusedTextSearch.h"
#include "XcbSupport.h"

#include "platform/WindowManager.h"

namespace quillmere::platform {

using atspi::CallError;
using atspi::GMemory;
using atspi::GObjectPtr;

namespace {
// The element's selections, joined; empty when nothing is selected, none when it cannot be asked
// or the answer is not the live selection.
std::optional<QString> selectedText(AtspiText *text, bool isTerminal)
{
    CallError error;
    const gint count = atspi_text_get_n_selections(text, error.out());
    if (error)
        return std::nullopt;
    QString selected;
    bool caretAtAnEnd = false;
    const gint caret = atspi_text_get_caret_offset(text, error.out());
    for (gint index = 0; index < count; ++index) {
        const GMemory<AtspiRange> range(atspi_text_get_selection(text, index, error.out()));
        if (!range)
            return std::nullopt;
        if (range->start_offset >= range->end_offset)
            continue;
        const GMemory<gchar> part(atspi_text_get_text(text, range->start_offset, range->end_offset, error.out()));
        if (!part)
            return std::nullopt;
        selected += QString::fromUtf8(part.get());
        caretAtAnEnd = caretAtAnEnd || caret == range->start_offset || caret == range->end_offset;
    }
    // The caret sits at one end of a live selection. Qt Quick's fields keep reporting a selection
    // that a click took away, with the caret already elsewhere. A terminal's cursor is the
    // program's, not the selection's.
    if (!selected.isEmpty() && !isTerminal && !caretAtAnEnd)
        return std::nullopt;
    // A click in Konsole leaves a selection of the blank cells under it.
    if (isTerminal && selected.trimmed().isEmpty())
        return QString();
    return selected;
}
} // namespace

AtspiAccessibility::AtspiAccessibility(xcb_connection_t *connection, const WindowManager &windowManager)
    : m_connection(connection), m_windowManager(windowManager)
{
}

bool AtspiAccessibility::canReadAndSendKeys() const
{
    return xcb::hasXTest(m_connection);
}

std::optional<FocusedText> AtspiAccessibility::focusedText()
{
    if (!atspi::connect())
        return std::nullopt;
    const std::optional<ApplicationWindow> active = m_windowManager.activeWindow();
    const GObjectPtr<AtspiAccessible> element = FocusedTextSearch().find(active ? active->processId : 0);
    if (!element)
        return std::nullopt;
    const GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(element.get()));
    CallError error;
    const bool isTerminal = atspi_accessible_get_role(element.get(), error.out()) == ATSPI_ROLE_TERMINAL;
    return FocusedText{selectedText(text.get(), isTerminal), isTerminal};
}

} // namespace quillmere::platform
