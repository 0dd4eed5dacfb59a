#pragma once

#include "platform/Keychain.h"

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
};

} // namespace quillmere::platform
