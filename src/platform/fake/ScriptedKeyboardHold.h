#pragma once

#include "platform/KeyboardHold.h"

namespace quillmere::platform {

// A keyboard the test types on: keys go to the hold while it holds, else to the application in front.
class ScriptedKeyboardHold final : public KeyboardHold {
public:
    bool refuses = false;
    QList<HeldKey> reachedFront;

    // The user types a key.
    void type(const HeldKey &key)
    {
        if (m_holding)
            m_held.append(key);
        else
            reachedFront.append(key);
    }
    void type(const QString &text)
    {
        for (const QChar c : text)
            type(HeldKey{c.toUpper().unicode(), Qt::NoModifier, QString(c)});
    }

    bool hold() override
    {
        if (refuses)
            return false;
        if (!m_holding && !m_paused)
            m_held.clear();
        m_holding = true;
        m_paused = false;
        return true;
    }
    void pause() override
    {
        m_paused = m_holding;
        m_holding = false;
    }
    QList<HeldKey> release() override
    {
        m_holding = m_paused = false;
        return std::exchange(m_held, {});
    }
    [[nodiscard]] bool isHolding() const override { return m_holding; }

private:
    QList<HeldKey> m_held;
    bool m_holding = false;
    bool m_paused = false;
};

} // namespace quillmere::platform
