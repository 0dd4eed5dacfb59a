/*
 * Reads GNOME's animation switch through GSettings only after checking that its schema and key are
 * installed, so a desktop without them leaves the object empty instead of aborting. The
 * constructor opens the settings and routes the key's change signal through a static callback that
 * re-emits changed(); the destructor disconnects that callback before releasing the settings.
 */
#include "GnomeAnimationSetting.h"

#include <gio/gio.h>

namespace quillmere::platform {

namespace {
constexpr const char *kSchema = "org.gnome.desktop.interface";
constexpr const char *kKey = "enable-animations";
} // namespace

GnomeAnimationSetting::GnomeAnimationSetting(QObject *parent) : QObject(parent)
{
    // g_settings_new() aborts the process for a schema that is not installed: look it up first.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (schema == nullptr)
        return;
    if (g_settings_schema_has_key(schema, kKey) != FALSE) {
        m_settings = g_settings_new_full(schema, nullptr, nullptr);
        g_signal_connect(m_settings, "changed::enable-animations", G_CALLBACK(&GnomeAnimationSetting::onChanged), this);
    }
    // g_settings_new_full takes its own reference to the schema, so the lookup's reference is
    // dropped here whether or not settings were opened.
    g_settings_schema_unref(schema);
}

GnomeAnimationSetting::~GnomeAnimationSetting()
{
    if (m_settings != nullptr) {
        g_signal_handlers_disconnect_by_data(m_settings, this);
        g_object_unref(m_settings);
    }
}

std::optional<bool> GnomeAnimationSetting::animationsEnabled() const
{
    if (m_settings == nullptr)
        return std::nullopt;
    return g_settings_get_boolean(m_settings, kKey) != FALSE;
}

void GnomeAnimationSetting::onChanged(GSettings * /*settings*/, const char * /*key*/, void *self)
{
    Q_EMIT static_cast<GnomeAnimationSetting *>(self)->changed();
}

} // namespace quillmere::platform
