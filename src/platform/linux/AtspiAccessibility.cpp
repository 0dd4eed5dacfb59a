#include "AtspiAccessibility.h"

#include "XcbSupport.h"

#include "platform/WindowManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <atspi/atspi.h>

#include <memory>
#include <vector>

namespace quillmere::platform {

namespace {
// A slow or hung application must not hold the caller up for long.
constexpr gint callTimeoutMs = 800;
constexpr gint startingApplicationTimeoutMs = 1500;
// Bounds on the walk through an application's tree: a focused text field is never deep, and a
// huge list must not be read element by element.
constexpr int maxDepth = 30;
constexpr int maxVisited = 3000;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
template <typename T> using GMemory = std::unique_ptr<T, GFree>;

// A GError out-parameter that is freed, and tells whether the call failed.
class CallError {
public:
    CallError() = default;
    ~CallError() { g_clear_error(&m_error); }
    CallError(const CallError &) = delete;
    CallError &operator=(const CallError &) = delete;

    GError **out()
    {
        g_clear_error(&m_error);
        return &m_error;
    }
    explicit operator bool() const { return m_error != nullptr; }

private:
    GError *m_error = nullptr;
};

// libatspi ends the process when it finds no bus, so it is only used once both are there.
bool accessibilityBusReachable()
{
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    if (!sessionBus.isConnected())
        return false;
    const QDBusMessage reply =
        sessionBus.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                        QDBus::Block, callTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().value(0).toString().isEmpty();
}

bool startAtspi()
{
    static const bool started = [] {
        if (atspi_init() > 1)
            return false;
        atspi_set_timeout(callTimeoutMs, startingApplicationTimeoutMs);
        return true;
    }();
    return started;
}

// Depth-first search for the element with the keyboard focus, within a budget of elements.
class FocusSearch {
public:
    GObjectPtr<AtspiAccessible> in(AtspiAccessible *application) { return visit(application, 0); }

private:
    GObjectPtr<AtspiAccessible> visit(AtspiAccessible *element, int depth)
    {
        if (depth > maxDepth || ++m_visited > maxVisited)
            return {};
        const GObjectPtr<AtspiStateSet> states(atspi_accessible_get_state_set(element));
        if (atspi_state_set_contains(states.get(), ATSPI_STATE_FOCUSED))
            return GObjectPtr<AtspiAccessible>(static_cast<AtspiAccessible *>(g_object_ref(element)));
        // Below the application itself: hidden parts cannot hold the focus, and a container
        // that manages its descendants (a long list) reports focus on itself.
        if (depth > 0 && (!atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING) ||
                          atspi_state_set_contains(states.get(), ATSPI_STATE_MANAGES_DESCENDANTS)))
            return {};
        CallError error;
        const gint children = atspi_accessible_get_child_count(element, error.out());
        for (gint index = 0; !error && index < children; ++index) {
            const GObjectPtr<AtspiAccessible> child(atspi_accessible_get_child_at_index(element, index, error.out()));
            if (!child)
                continue;
            if (GObjectPtr<AtspiAccessible> focused = visit(child.get(), depth + 1))
                return focused;
        }
        return {};
    }

    int m_visited = 0;
};

// The applications to search: the one that owns the active window when AT-SPI knows it, else
// every other one. Never this process: a synchronous call to ourselves would wait on itself.
std::vector<GObjectPtr<AtspiAccessible>> applicationsToSearch(qint64 activeProcessId)
{
    const GObjectPtr<AtspiAccessible> desktop(atspi_get_desktop(0));
    const qint64 ownProcessId = QCoreApplication::applicationPid();
    std::vector<GObjectPtr<AtspiAccessible>> others;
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
        if (activeProcessId != 0 && processId == activeProcessId) {
            std::vector<GObjectPtr<AtspiAccessible>> active;
            active.push_back(std::move(application));
            return active;
        }
        others.push_back(std::move(application));
    }
    return others;
}

// The element's first selection; empty when nothing is selected, none when it has no text.
std::optional<QString> selectedText(AtspiAccessible *element)
{
    const GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(element));
    if (!text)
        return std::nullopt;
    CallError error;
    if (atspi_text_get_n_selections(text.get(), error.out()) <= 0)
        return error ? std::nullopt : std::optional<QString>(QString());
    const GMemory<AtspiRange> range(atspi_text_get_selection(text.get(), 0, error.out()));
    if (!range)
        return std::nullopt;
    if (range->start_offset >= range->end_offset)
        return QString();
    const GMemory<gchar> selected(atspi_text_get_text(text.get(), range->start_offset, range->end_offset, error.out()));
    if (!selected)
        return std::nullopt;
    return QString::fromUtf8(selected.get());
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

std::optional<QString> AtspiAccessibility::focusedSelectedText()
{
    if (!accessibilityBusReachable() || !startAtspi())
        return std::nullopt;
    const std::optional<ApplicationWindow> active = m_windowManager.activeWindow();
    FocusSearch search;
    for (const GObjectPtr<AtspiAccessible> &application : applicationsToSearch(active ? active->processId : 0)) {
        if (const GObjectPtr<AtspiAccessible> focused = search.in(application.get()))
            return selectedText(focused.get());
    }
    return std::nullopt;
}

} // namespace quillmere::platform
