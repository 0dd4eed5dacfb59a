/*
 * An autostart for tests whose registration state changes only when a register or unregister call
 * succeeds.
 */
#pragma once

#include "platform/Autostart.h"

#include <QStringList>

namespace quillmere::platform {

// Records calls; can be told to fail.
class FakeAutostart final : public Autostart {
public:
    bool registerApp() override { return record(QStringLiteral("register"), true); }
    bool unregisterApp() override { return record(QStringLiteral("unregister"), false); }
    [[nodiscard]] bool isRegistered() const override { return m_registered; }
    [[nodiscard]] QString errorString() const override { return m_failWith; }

    void failWith(const QString &error) { m_failWith = error; }
    [[nodiscard]] QStringList calls() const { return m_calls; }

private:
    bool record(const QString &call, bool registered)
    {
        // The call is logged before the failure check, so calls() also lists attempts that failed.
        m_calls.append(call);
        // Once failWith() holds text, every call fails and leaves isRegistered() as it was;
        // failWith() with empty text makes calls succeed again.
        if (!m_failWith.isEmpty())
            return false;
        m_registered = registered;
        return true;
    }

    QStringList m_calls;
    QString m_failWith;
    bool m_registered = false;
};

} // namespace quillmere::platform
