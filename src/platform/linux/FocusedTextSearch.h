#pragma once

#include "AtspiSupport.h"

#include <QElapsedTimer>

#include <chrono>
#include <optional>

namespace quillmere::platform {

// Finds the element that takes the typing in the active window of another application: the element
// with the focused state, or below it, where a container holds the focus for its text (a terminal's
// split panes, a document's paragraphs), the focused element that has text. Bounded in depth,
// elements asked and time, so a huge or hung application cannot hold the caller up.
class FocusedTextSearch {
public:
    struct Limits {
        int maxDepth = 40;
        int maxVisited = 2500;
        // Children of a container that manages its descendants (a document, a long list) looked at
        // for the focus; such containers are not searched below their children.
        int maxManagedChildren = 200;
        std::chrono::milliseconds maxTime{1000};
    };

    explicit FocusedTextSearch(Limits limits) : m_limits(limits) {}
    FocusedTextSearch() : FocusedTextSearch(Limits{}) {}

    // In the application whose process is activeProcessId when it is on the bus, else in whichever
    // application has an active window. Never in this process: a synchronous call to ourselves
    // would wait on itself.
    atspi::GObjectPtr<AtspiAccessible> find(qint64 activeProcessId);

private:
    atspi::GObjectPtr<AtspiAccessible> search(qint64 activeProcessId);
    atspi::GObjectPtr<AtspiAccessible> inApplication(AtspiAccessible *application, bool activeWindowsOnly);
    // The window's innermost focused element, preferring one with text, asked in one call where
    // the application answers such questions (GTK, LibreOffice, the browsers; not Qt): none when it
    // does not, a null element when nothing there is focused.
    std::optional<atspi::GObjectPtr<AtspiAccessible>> askedForTheFocus(AtspiAccessible *window);
    // The first element with the focused state at or below element.
    atspi::GObjectPtr<AtspiAccessible> visit(AtspiAccessible *element, int depth);
    // From a focused element down through the focused elements inside it to one that has text;
    // none when there is none.
    atspi::GObjectPtr<AtspiAccessible> textAtOrBelow(atspi::GObjectPtr<AtspiAccessible> focused);
    atspi::GObjectPtr<AtspiAccessible> focusedChild(AtspiAccessible *element, int maxChildren);
    bool spent();

    Limits m_limits;
    int m_visited = 0;
    QElapsedTimer m_clock;
};

} // namespace quillmere::platform
