#pragma once

#include "platform/Keychain.h"

#include <QPointer>

#include <vector>

namespace quillmere::platform {

// The freedesktop Secret Service (GNOME Keyring, KWallet) through QtKeychain. Each item is a
// secret with the service and account as its attributes.
class SecretServiceKeychain final : public Keychain {
public:
    void read(const QString &service, const QString &account, QObject *context,
              std::function<void(ReadResult)> done) override;
    void write(const QString &service, const QString &account, const QByteArray &data, QObject *context,
               std::function<void(Status)> done) override;
    void remove(const QString &service, const QString &account, QObject *context,
                std::function<void(Status)> done) override;
    void whenIdle(QObject *context, std::function<void()> done) override;

private:
    template <typename JobType, typename Finish>
    void run(JobType *job, const QString &account, QObject *context, Finish finish);
    void jobEnded();

    int m_openJobs = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_idleWaiters;
};

} // namespace quillmere::platform
