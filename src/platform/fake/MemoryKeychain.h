/*
 * Stores items in one hash keyed by service and account. Every read, write, removal and idle call
 * hands its answer to answer(), which runs the callback from a zero-delay timer on the caller's
 * context. The answer is worked out and captured before the timer is queued, so a later setStatus
 * or setWriteStatus leaves calls already made unchanged. item and setItem reach the hash directly
 * and without delay, so a test can seed or inspect storage.
 */
#pragma once

#include "platform/Keychain.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace quillmere::platform {

// Items in memory. Answers on the next event-loop turn, as a real store would, and can be
// told to behave as an absent or failing store.
class MemoryKeychain final : public Keychain {
public:
    void read(const QString &service, const QString &account, QObject *context,
              std::function<void(ReadResult)> done) override
    {
        ReadResult result;
        if (m_status != Status::ok) {
            result.status = m_status;
        } else if (const auto item = m_items.constFind(key(service, account)); item != m_items.cend()) {
            result = {Status::ok, *item};
        } else {
            result.status = Status::notFound;
        }
        answer(context, [done = std::move(done), result] { done(result); });
    }

    void write(const QString &service, const QString &account, const QByteArray &data, QObject *context,
               std::function<void(Status)> done) override
    {
        // The write status wins over the general one: with m_status unavailable and m_writeStatus
        // failed, a write answers failed.
        const Status status = m_writeStatus != Status::ok ? m_writeStatus : m_status;
        if (status == Status::ok)
            m_items.insert(key(service, account), data);
        // Counted on every attempt, including refused ones, so a test can see that a write was
        // tried while the store failed.
        ++m_writes;
        answer(context, [done = std::move(done), status] { done(status); });
    }

    void remove(const QString &service, const QString &account, QObject *context,
                std::function<void(Status)> done) override
    {
        if (m_status == Status::ok)
            m_items.remove(key(service, account));
        // The status is captured now, so a setStatus call before the timer fires does not change
        // this answer.
        answer(context, [done = std::move(done), status = m_status] { done(status); });
    }

    void whenIdle(QObject *context, std::function<void()> done) override { answer(context, std::move(done)); }

    // Every call answers this status (unavailable, failed) instead of working; ok restores it.
    void setStatus(Status status) { m_status = status; }
    // Only writes answer this status; reads and removals keep working.
    void setWriteStatus(Status status) { m_writeStatus = status; }

    [[nodiscard]] std::optional<QByteArray> item(const QString &service, const QString &account) const
    {
        const auto found = m_items.constFind(key(service, account));
        return found == m_items.cend() ? std::nullopt : std::optional<QByteArray>(*found);
    }
    void setItem(const QString &service, const QString &account, const QByteArray &data)
    {
        m_items.insert(key(service, account), data);
    }
    [[nodiscard]] int writeCount() const { return m_writes; }

private:
    // The newline keeps pairs apart: service "a" with account "bc" and service "ab" with account
    // "c" give different keys, as long as neither service name holds a newline.
    static QString key(const QString &service, const QString &account) { return service + QChar(u'\n') + account; }

    template <typename F> static void answer(QObject *context, F call)
    {
        // Qt drops the call if context is destroyed before the timer fires, so the callback never
        // runs against a deleted receiver.
        QTimer::singleShot(0, context, std::move(call));
    }

    QHash<QString, QByteArray> m_items;
    Status m_status = Status::ok;
    Status m_writeStatus = Status::ok;
    int m_writes = 0;
};

} // namespace quillmere::platform
