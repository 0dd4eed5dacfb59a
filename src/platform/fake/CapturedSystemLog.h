/*
 * A system log for tests that keeps every written line in memory, in order, for lines() to return.
 */
#pragma once

#include "platform/SystemLog.h"

#include <QStringList>

namespace quillmere::platform {

class CapturedSystemLog final : public SystemLog {
public:
    void write(const QString &line) override { m_lines.append(line); }
    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace quillmere::platform
