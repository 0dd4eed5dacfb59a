/*
 * Reads one process's accessible tree over AT-SPI on a worker thread, while the calling thread
 * keeps running its event loop. That matters because the application being read may be this very
 * process, which must answer the bus's queries. readTree finds every desktop application whose
 * process id matches. collect then flattens each one depth-first into role, name and description,
 * parents before their children.
 */
#include "AccessibleTree.h"

#include "support/EventLoop.h"

#include <atspi/atspi.h>

#include <atomic>
#include <thread>

namespace quillmere::testing {

namespace {

QString takeString(gchar *text)
{
    // Takes ownership of the GLib string and frees it after copying.
    QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

void collect(AtspiAccessible *element, QList<AccessibleElement> &into, int depth)
{
    // Depth 60 is still recorded and 61 is not, so a cyclic or very deep tree cannot recurse
    // without end.
    if (depth > 60)
        return;
    into.append({takeString(atspi_accessible_get_role_name(element, nullptr)),
                 takeString(atspi_accessible_get_name(element, nullptr)),
                 takeString(atspi_accessible_get_description(element, nullptr))});
    const gint count = atspi_accessible_get_child_count(element, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(element, i, nullptr);
        if (child == nullptr)
            continue;
        collect(child, into, depth + 1);
        // Each child reference is released once its subtree has been collected.
        g_object_unref(child);
    }
}

QList<AccessibleElement> readTree(qint64 processId)
{
    atspi_init();
    QList<AccessibleElement> elements;
    AtspiAccessible *desktop = atspi_get_desktop(0);
    const gint applications = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < applications; ++i) {
        AtspiAccessible *application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (application == nullptr)
            continue;
        // Every application with this process id is collected, one after another, into the same
        // list.
        if (atspi_accessible_get_process_id(application, nullptr) == processId)
            collect(application, elements, 0);
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return elements;
}

} // namespace

QList<AccessibleElement> accessibleTree(qint64 processId)
{
    QList<AccessibleElement> elements;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        elements = readTree(processId);
        done = true;
    });
    // If runUntil gives up after 60 seconds, join still blocks until the reader thread finishes.
    runUntil([&done] { return done.load(); }, std::chrono::seconds(60));
    reader.join();
    return elements;
}

} // namespace quillmere::testing
