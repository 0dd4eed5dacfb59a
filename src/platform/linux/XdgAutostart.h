#pragma once

#include "platform/Autostart.h"

namespace quillmere::platform {

// Starts the application at login through a desktop entry in the XDG autostart folder.
class XdgAutostart final : public Autostart {
public:
    XdgAutostart(QString autostartDirectory, QString executablePath);

    [[nodiscard]] static QString defaultAutostartDirectory();

    bool registerApp() override;
    bool unregisterApp() override;
    // The entry exists and the user has not switched it off in the desktop's startup settings.
    [[nodiscard]] bool isRegistered() const override;
    [[nodiscard]] QString errorString() const override { return m_errorString; }

private:
    [[nodiscard]] QString entryPath() const;
    bool succeed();
    bool fail(const QString &error);

    QString m_autostartDirectory;
    QString m_executablePath;
    QString m_errorString;
};

} // namespace quillmere::platform
