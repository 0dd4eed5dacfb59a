/*
 * Counts open requests per key in one map: each request takes a key for its address and, when an
 * account is given, a second key with the "account:" prefix. tryAcquire refuses when either key
 * has already reached the cap; otherwise it raises both counts and returns a Slot. When that Slot
 * is destroyed, its destructor releases the same keys, so the counts go back down.
 */
#include "OpenRequestLimiter.h"

namespace quillmere::server::net {

OpenRequestLimiter::OpenRequestLimiter(int maxPerClient) : m_maxPerClient(maxPerClient)
{
}

std::unique_ptr<OpenRequestLimiter::Slot> OpenRequestLimiter::tryAcquire(std::string_view address,
                                                                         std::string_view account)
{
    std::string addressKey(address);
    // The prefix keeps account keys apart from address keys in the shared map. An empty account
    // adds no key at all.
    std::string accountKey = account.empty() ? std::string() : "account:" + std::string(account);
    const auto isFull = [this](const std::string &key) {
        const auto found = m_open.find(key);
        return found != m_open.end() && found->second >= m_maxPerClient;
    };
    // Both keys are checked before either count changes, so a refusal leaves the map as it was.
    // With a cap of 2 and the address already at 2, the call returns nullptr even if the account
    // is at 0.
    if (isFull(addressKey) || (!accountKey.empty() && isFull(accountKey)))
        return nullptr;
    ++m_open[addressKey];
    if (!accountKey.empty())
        ++m_open[accountKey];
    return std::make_unique<Slot>(*this, std::move(addressKey), std::move(accountKey));
}

void OpenRequestLimiter::release(const std::string &key)
{
    const auto found = m_open.find(key);
    // A key is erased once its count reaches zero, so the map holds only keys that still have open
    // requests.
    if (found != m_open.end() && --found->second <= 0)
        m_open.erase(found);
}

OpenRequestLimiter::Slot::~Slot()
{
    m_owner.release(m_address);
    if (!m_account.empty())
        m_owner.release(m_account);
}

} // namespace quillmere::server::net
