#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace quillmere::platform {

// A small key-value store that the user's other machines share. Values are bytes or text.
// Per key, the last writer wins; changes made elsewhere are announced by changedExternally().
class SyncStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether sync can work at all right now (an account, or a usable sync folder).
    [[nodiscard]] virtual bool hasAccount() const = 0;

    [[nodiscard]] virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    // Asks the store to exchange pending changes with the other machines.
    virtual void synchronize() = 0;

    [[nodiscard]] std::optional<QByteArray> data(const QString &key) const;
    [[nodiscard]] std::optional<QString> string(const QString &key) const;

Q_SIGNALS:
    // Another machine changed one or more values; may be emitted from any thread.
    void changedExternally();
};

} // namespace quillmere::platform
