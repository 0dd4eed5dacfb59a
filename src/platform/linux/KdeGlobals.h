#pragma once

#include <QFileSystemWatcher>
#include <QObject>

#include <optional>

namespace quillmere::platform {

// KDE's global settings file (kdeglobals), for the animation speed, on desktops whose settings
// portal does not pass it on. Re-read whenever the file is written or replaced.
class KdeGlobals final : public QObject {
    Q_OBJECT
public:
    explicit KdeGlobals(QString filePath, QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/kdeglobals
    [[nodiscard]] static QString defaultFilePath();

    // [KDE] AnimationDurationFactor: 0 is "instant", 1 the normal speed; none when not set.
    [[nodiscard]] std::optional<double> animationDurationFactor() const { return m_animationDurationFactor; }

    // The factor written in a kdeglobals text.
    [[nodiscard]] static std::optional<double> animationDurationFactorIn(QStringView text);

Q_SIGNALS:
    void changed();

private:
    void reload();

    QString m_filePath;
    QFileSystemWatcher m_watcher;
    std::optional<double> m_animationDurationFactor;
};

} // namespace quillmere::platform
