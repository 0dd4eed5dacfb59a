#pragma once

#include <QObject>

#include <optional>

using GSettings = struct _GSettings;

namespace quillmere::platform {

// GNOME's "enable-animations" switch (org.gnome.desktop.interface) read through GSettings, for
// desktops whose settings portal does not pass it on. Holds nothing where the schema is not
// installed. Change notices arrive through the GLib main context, which Qt's event loop runs.
class GnomeAnimationSetting final : public QObject {
    Q_OBJECT
public:
    explicit GnomeAnimationSetting(QObject *parent = nullptr);
    ~GnomeAnimationSetting() override;
    GnomeAnimationSetting(const GnomeAnimationSetting &) = delete;
    GnomeAnimationSetting &operator=(const GnomeAnimationSetting &) = delete;

    [[nodiscard]] std::optional<bool> animationsEnabled() const;

Q_SIGNALS:
    void changed();

private:
    static void onChanged(GSettings *settings, const char *key, void *self);

    GSettings *m_settings = nullptr;
};

} // namespace quillmere::platform
