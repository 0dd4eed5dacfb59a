/*
 * Application info for tests: the short version is "1.0" unless another is given at construction
 * or set later with setShortVersion().
 */
#pragma once

#include "platform/ApplicationInfo.h"

namespace quillmere::platform {

class FakeApplicationInfo final : public ApplicationInfo {
public:
    explicit FakeApplicationInfo(QString version = QStringLiteral("1.0")) : m_version(std::move(version)) {}
    [[nodiscard]] QString shortVersion() const override { return m_version; }
    void setShortVersion(const QString &version) { m_version = version; }

private:
    QString m_version;
};

} // namespace quillmere::platform
