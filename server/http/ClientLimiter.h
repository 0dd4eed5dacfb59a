#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace quillmere::server {

// Caps the requests one client (one remote address) may have open at the same time.
class ClientLimiter {
public:
    class Slot;

    explicit ClientLimiter(int maxPerClient);

    // A slot that is given back when the last copy goes; nullptr when the client is at its limit.
    [[nodiscard]] std::shared_ptr<Slot> tryAcquire(const std::string &client);

private:
    void release(const QString &client);

    const int m_maxPerClient;
    std::mutex m_mutex;
    QHash<QString, int> m_open;
};

class ClientLimiter::Slot {
public:
    Slot(ClientLimiter &owner, QString client) : m_owner(owner), m_client(std::move(client)) {}
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    ~Slot() { m_owner.release(m_client); }

private:
    ClientLimiter &m_owner;
    QString m_client;
};

} // namespace quillmere::server
