#pragma once

#include "platform/GlobalHotkeys.h"

#include <QList>

#include <map>
#include <utility>

namespace quillmere::platform {

// Holds grabs in memory and fires them when a test presses their exact chord; a chord can be
// made to fail as it would on a desktop (another application's, or no key for it).
class FakeGlobalHotkeys final : public GlobalHotkeys {
public:
    GrabResult grab(int id, const Hotkey &hotkey) override
    {
        m_grabs.erase(id);
        for (const auto &[refused, result] : m_refusals) {
            if (refused == hotkey)
                return result;
        }
        m_grabs[id] = hotkey;
        return GrabResult::grabbed;
    }
    void release(int id) override { m_grabs.erase(id); }

    void refuse(const Hotkey &hotkey, GrabResult result) { m_refusals.append({hotkey, result}); }
    [[nodiscard]] const std::map<int, Hotkey> &grabs() const { return m_grabs; }

    // Emits pressed() for the grab of exactly this chord; false when nothing holds it.
    bool press(const Hotkey &hotkey)
    {
        for (const auto &[id, grabbed] : m_grabs) {
            if (grabbed == hotkey) {
                Q_EMIT pressed(id);
                return true;
            }
        }
        return false;
    }

private:
    std::map<int, Hotkey> m_grabs;
    QList<std::pair<Hotkey, GrabResult>> m_refusals;
};

} // namespace quillmere::platform
