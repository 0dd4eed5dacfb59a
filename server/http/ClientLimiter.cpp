/*
 * Counts each client's open requests in a hash guarded by a mutex; a Slot holds one count and
 * gives it back from its destructor.
 */
#include "ClientLimiter.h"

namespace quillmere::server {

ClientLimiter::ClientLimiter(int maxPerClient) : m_maxPerClient(maxPerClient)
{
}

std::shared_ptr<ClientLimiter::Slot> ClientLimiter::tryAcquire(const std::string &client)
{
    QString key = QString::fromStdString(client);
    {
        std::lock_guard lock(m_mutex);
        int &open = m_open[key];
        if (open >= m_maxPerClient)
            return nullptr;
        ++open;
    }
    return std::make_shared<Slot>(*this, std::move(key));
}

void ClientLimiter::release(const QString &client)
{
    std::lock_guard lock(m_mutex);
    // The entry is removed once its count reaches zero, so the hash keeps only clients that have
    // requests open.
    if (--m_open[client] <= 0)
        m_open.remove(client);
}

} // namespace quillmere::server
