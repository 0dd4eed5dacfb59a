// Prints what assistive technology hears from one process, as a screen reader would listen: every
// change of an element's name (how Qt 6.4 passes on a live message such as "Copied"), one line each,
// "role<TAB>name". Prints "listening" once registered. Ends when its standard input closes.
// Usage: accessibility-event-listener PID

#include <atspi/atspi.h>
#include <glib-unix.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

pid_t watched = 0;

void heard(const AtspiEvent *event)
{
    if (event->source == nullptr || atspi_accessible_get_process_id(event->source, nullptr) != guint(watched))
        return;
    gchar *role = atspi_accessible_get_role_name(event->source, nullptr);
    gchar *name = atspi_accessible_get_name(event->source, nullptr);
    std::printf("%s\t%s\n", role ? role : "", name ? name : "");
    std::fflush(stdout);
    g_free(role);
    g_free(name);
}

gboolean inputClosed(gint, GIOCondition, gpointer)
{
    atspi_event_quit();
    return G_SOURCE_REMOVE;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    watched = static_cast<pid_t>(std::atoi(argv[1]));
    atspi_init();
    AtspiEventListener *listener = atspi_event_listener_new_simple(heard, nullptr);
    if (!atspi_event_listener_register(listener, "object:property-change:accessible-name", nullptr))
        return 1;
    g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_HUP | G_IO_IN | G_IO_ERR), inputClosed, nullptr);
    std::printf("listening\n");
    std::fflush(stdout);
    atspi_event_main();
    g_object_unref(listener);
    return 0;
}
