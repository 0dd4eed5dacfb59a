/*
 * Walks the AT-SPI accessibility tree from the desktop to find another application's focused text
 * element. find resets the budget and calls search, which splits the bus's applications into those
 * in the active window's process and the others. inApplication orders each application's windows,
 * tries a one-call collection query per window, and otherwise walks the tree with visit.
 * textAtOrBelow then descends from the focused element to one with a text interface. Every walk
 * checks spent(), which reads the shared m_visited counter and m_clock, so the whole search stops
 * at the limits.
 */
#include "FocusedTextSearch.h"

#include "platform/PlatformLogging.h"

#include <QCoreApplication>

#include <vector>

namespace quillmere::platform {

using atspi::CallError;
using atspi::GObjectPtr;

namespace {
bool hasState(AtspiAccessible *element, AtspiStateType state)
{
    const GObjectPtr<AtspiStateSet> states(atspi_accessible_get_state_set(element));
    return atspi_state_set_contains(states.get(), state);
}

bool hasText(AtspiAccessible *element)
{
    return GObjectPtr<AtspiText>(atspi_accessible_get_text_iface(element)) != nullptr;
}

struct Applications {
    std::vector<GObjectPtr<AtspiAccessible>> active; // the active window's process
    std::vector<GObjectPtr<AtspiAccessible>> others;
};

// Our own process is skipped. A failed child count or child call ends the loop, while a failed
// process id skips just that application. With activeProcessId 0, every application goes into
// others.
Applications applicationsOnTheBus(qint64 activeProcessId)
{
    const GObjectPtr<AtspiAccessible> desktop(atspi_get_desktop(0));
    const qint64 ownProcessId = QCoreApplication::applicationPid();
    Applications applications;
    CallError error;
    const gint count = atspi_accessible_get_child_count(desktop.get(), error.out());
    for (gint index = 0; !error && index < count; ++index) {
        GObjectPtr<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.get(), index, error.out()));
        if (!application)
            continue;
        CallError pidError;
        const qint64 processId = atspi_accessible_get_process_id(application.get(), pidError.out());
        if (pidError || processId == ownProcessId)
            continue;
        if (activeProcessId != 0 && processId == activeProcessId)
            applications.active.push_back(std::move(application));
        else
            applications.others.push_back(std::move(application));
    }
    return applications;
}
} // namespace

GObjectPtr<AtspiAccessible> FocusedTextSearch::find(qint64 activeProcessId)
{
    // The budget is per find call: the clock and the counter restart here, so spent() measures
    // only this search.
    m_clock.start();
    m_visited = 0;
    GObjectPtr<AtspiAccessible> found = search(activeProcessId);
    qCDebug(lcPlatform) << "focused text" << (found ? "found" : "not found") << "in" << m_clock.elapsed() << "ms,"
                        << m_visited << "elements asked";
    return found;
}

GObjectPtr<AtspiAccessible> FocusedTextSearch::search(qint64 activeProcessId)
{
    const Applications applications = applicationsOnTheBus(activeProcessId);
    // Applications in the active process are searched with their inactive windows too, after the
    // active ones.
    for (const GObjectPtr<AtspiAccessible> &application : applications.active) {
        if (GObjectPtr<AtspiAccessible> found = inApplication(application.get(), false))
            return found;
    }
    // The window manager did not name the process (or the application registered under another
    // one): only a window that says it is active can hold the user's focus.
    if (!applications.active.empty())
        return {};
    // Here only windows with the active state are asked, so focus left in a background application
    // does not count.
    for (const GObjectPtr<AtspiAccessible> &application : applications.others) {
        if (GObjectPtr<AtspiAccessible> found = inApplication(application.get(), true))
            return found;
    }
    return {};
}

GObjectPtr<AtspiAccessible> FocusedTextSearch::inApplication(AtspiAccessible *application, bool activeWindowsOnly)
{
    std::vector<GObjectPtr<AtspiAccessible>> active;
    std::vector<GObjectPtr<AtspiAccessible>> inactive;
    CallError error;
    const gint count = atspi_accessible_get_child_count(application, error.out());
    // spent() is checked per window, so a slow application's window list is cut short once the
    // budget is gone.
    for (gint index = 0; !error && index < count && !spent(); ++index) {
        GObjectPtr<AtspiAccessible> window(atspi_accessible_get_child_at_index(application, index, error.out()));
        if (!window)
            continue;
        (hasState(window.get(), ATSPI_STATE_ACTIVE) ? active : inactive).push_back(std::move(window));
    }
    // Some toolkits do not mark their windows active; in the active window's own process they are
    // searched too, after the active ones.
    if (!activeWindowsOnly)
        std::move(inactive.begin(), inactive.end(), std::back_inserter(active));
    for (const GObjectPtr<AtspiAccessible> &window : active) {
        // Browsers keep the focused state on elements of windows that are not active: asked per window.
        if (const std::optional<GObjectPtr<AtspiAccessible>> asked = askedForTheFocus(window.get())) {
            // A null answer means the window answered and nothing there is focused, so the next
            // window is tried without walking its tree.
            if (asked->get())
                return textAtOrBelow(atspi::reference(asked->get()));
            continue;
        }
        // Used when the window has no collection interface or its query fails; the walk starts at
        // depth 0 from the window itself.
        if (GObjectPtr<AtspiAccessible> focused = visit(window.get(), 0))
            return textAtOrBelow(std::move(focused));
    }
    return {};
}

std::optional<GObjectPtr<AtspiAccessible>> FocusedTextSearch::askedForTheFocus(AtspiAccessible *window)
{
    const GObjectPtr<AtspiCollection> collection(atspi_accessible_get_collection_iface(window));
    if (!collection)
        return std::nullopt;
    const GObjectPtr<AtspiStateSet> focused(atspi_state_set_new(nullptr));
    atspi_state_set_add(focused.get(), ATSPI_STATE_FOCUSED);
    const GObjectPtr<AtspiMatchRule> rule(
        atspi_match_rule_new(focused.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_NONE, nullptr,
                             ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE, FALSE));
    CallError error;
    // TRUE asks for matching descendants at every depth, in canonical tree order.
    GArray *matches = atspi_collection_get_matches(collection.get(), rule.get(), ATSPI_Collection_SORT_ORDER_CANONICAL,
                                                   0, TRUE, error.out());
    if (error || !matches)
        return std::nullopt;
    // In tree order a container comes before what it holds: the innermost focused element with
    // text is the last one.
    GObjectPtr<AtspiAccessible> innermost;
    GObjectPtr<AtspiAccessible> innermostWithText;
    for (guint index = 0; index < matches->len; ++index) {
        GObjectPtr<AtspiAccessible> element(g_array_index(matches, AtspiAccessible *, index));
        // innermostWithText takes its own reference so that element can still be moved into
        // innermost.
        if (hasText(element.get()))
            innermostWithText = atspi::reference(element.get());
        innermost = std::move(element);
    }
    g_array_free(matches, TRUE);
    // For example, focused matches [window, pane, terminal] where only the terminal has text give
    // the terminal. [window, pane] with no text give the pane. An empty array gives a null
    // element, which means "nothing focused".
    return innermostWithText ? std::move(innermostWithText) : std::move(innermost);
}

GObjectPtr<AtspiAccessible> FocusedTextSearch::visit(AtspiAccessible *element, int depth)
{
    // A depth above maxDepth or a spent budget ends this branch with nothing; with the default 40,
    // depth 40 is still asked and 41 is not.
    if (depth > m_limits.maxDepth || spent())
        return {};
    ++m_visited;
    const GObjectPtr<AtspiStateSet> states(atspi_accessible_get_state_set(element));
    // Focus is tested before visibility, so a focused element is returned even if it is not
    // showing. The window at depth 0 is never pruned for not showing.
    if (atspi_state_set_contains(states.get(), ATSPI_STATE_FOCUSED))
        return atspi::reference(element);
    // Hidden parts cannot hold the focus.
    if (depth > 0 && !atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING))
        return {};
    // A container that manages its descendants may have thousands: only its children are asked.
    if (atspi_state_set_contains(states.get(), ATSPI_STATE_MANAGES_DESCENDANTS))
        return focusedChild(element, m_limits.maxManagedChildren);
    CallError error;
    const gint children = atspi_accessible_get_child_count(element, error.out());
    for (gint index = 0; !error && index < children; ++index) {
        const GObjectPtr<AtspiAccessible> child(atspi_accessible_get_child_at_index(element, index, error.out()));
        if (!child)
            continue;
        if (GObjectPtr<AtspiAccessible> focused = visit(child.get(), depth + 1))
            return focused;
        // Checked after each child so that a spent budget unwinds every level at once instead of
        // asking further siblings.
        if (spent())
            return {};
    }
    return {};
}

GObjectPtr<AtspiAccessible> FocusedTextSearch::textAtOrBelow(GObjectPtr<AtspiAccessible> focused)
{
    // Alternates with visit: each step finds the first focused element under the current one, and
    // every step counts against the same budget.
    if (hasText(focused.get()))
        return focused;
    CallError error;
    const gint children = atspi_accessible_get_child_count(focused.get(), error.out());
    for (gint index = 0; !error && index < children && !spent(); ++index) {
        const GObjectPtr<AtspiAccessible> child(atspi_accessible_get_child_at_index(focused.get(), index, error.out()));
        if (!child)
            continue;
        // Starting at depth 1 makes hidden children prunable and counts the depth limit from the
        // focused element rather than the window.
        if (GObjectPtr<AtspiAccessible> inner = visit(child.get(), 1))
            return textAtOrBelow(std::move(inner));
    }
    return {};
}

GObjectPtr<AtspiAccessible> FocusedTextSearch::focusedChild(AtspiAccessible *element, int maxChildren)
{
    CallError error;
    const gint children = atspi_accessible_get_child_count(element, error.out());
    // Only the first maxChildren children are asked (200 by default), and each child counts as a
    // visit even when its call fails.
    for (gint index = 0; !error && index < children && index < maxChildren && !spent(); ++index) {
        GObjectPtr<AtspiAccessible> child(atspi_accessible_get_child_at_index(element, index, error.out()));
        ++m_visited;
        if (child && hasState(child.get(), ATSPI_STATE_FOCUSED))
            return child;
    }
    return {};
}

bool FocusedTextSearch::spent()
{
    // Either limit ends the search; with the defaults, that is 2500 elements asked or 1000 ms
    // since find started.
    return m_visited >= m_limits.maxVisited || m_clock.elapsed() >= m_limits.maxTime.count();
}

} // namespace quillmere::platform
