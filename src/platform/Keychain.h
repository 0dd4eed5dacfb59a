#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace quillmere::platform {

// Small secrets of the user (the device identifier, the account session), kept in the
// desktop's secret store. Every call answers once, later, on the thread of `context`,
// and not at all when `context` is gone by then.
class Keychain {
public:
    enum class Status {
        ok,
        notFound,    // the store works but holds no such item
        unavailable, // no secret store can be reached in this session
        failed,      // the store is there but refused or failed the request
    };

    struct ReadResult {
        Status status = Status::failed;
        QByteArray data; // only with Status::ok
    };

    virtual ~Keychain() = default;

    virtual void read(const QString &service, const QString &account, QObject *context,
                      std::function<void(ReadResult)> done) = 0;
    // Adds the item or replaces the value of an existing one.
    virtual void write(const QString &service, const QString &account, const QByteArray &data, QObject *context,
                       std::function<void(Status)> done) = 0;
    // Removing an item that does not exist is ok.
    virtual void remove(const QString &service, const QString &account, QObject *context,
                        std::function<void(Status)> done) = 0;
    // Calls done once every request made so far has been answered (at once when none is open), so
    // that a process can end without losing a write.
    virtual void whenIdle(QObject *context, std::function<void()> done) = 0;
};

} // namespace quillmere::platform
