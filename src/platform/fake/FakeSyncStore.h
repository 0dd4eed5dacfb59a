#pragma once

#include "platform/SyncStore.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quillmere::platform {

// The shared "cloud" behind several FakeSyncStores: each store is one machine.
class FakeSyncCloud {
public:
    QVariantMap values;
    std::vector<QPointer<class FakeSyncStore>> machines;
};

class FakeSyncStore final : public SyncStore {
    Q_OBJECT
public:
    explicit FakeSyncStore(std::shared_ptr<FakeSyncCloud> cloud = std::make_shared<FakeSyncCloud>(),
                           QObject *parent = nullptr);

    [[nodiscard]] bool hasAccount() const override { return m_hasAccount; }
    void setHasAccount(bool hasAccount) { m_hasAccount = hasAccount; }

    [[nodiscard]] QVariant value(const QString &key) const override { return m_cloud->values.value(key); }
    // Writes and announces the change to every other machine on the same cloud.
    void setValue(const QString &key, const QVariant &value) override;
    void synchronize() override { ++m_synchronizeCount; }

    // A change made outside any machine (for example another client of the cloud).
    void simulateExternalChange(const QString &key, const QVariant &value);

    [[nodiscard]] std::shared_ptr<FakeSyncCloud> cloud() const { return m_cloud; }
    [[nodiscard]] int writeCount() const { return m_writeCount; }
    [[nodiscard]] int synchronizeCount() const { return m_synchronizeCount; }

private:
    std::shared_ptr<FakeSyncCloud> m_cloud;
    bool m_hasAccount = true;
    int m_writeCount = 0;
    int m_synchronizeCount = 0;
};

} // namespace quillmere::platform
