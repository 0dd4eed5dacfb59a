#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillmere::server::net {

// Caps the requests one client has open at the same time: per client address and, when signed in, per account,
// so that neither many connections from one address nor one account from many addresses can take the server.
// Used on the network thread only.
class OpenRequestLimiter {
public:
    class Slot;

    explicit OpenRequestLimiter(int maxPerClient);

    // A slot that is given back when it goes; nullptr when the address or the account is at its limit.
    [[nodiscard]] std::unique_ptr<Slot> tryAcquire(std::string_view address, std::string_view account);

private:
    void release(const std::string &key);

    int m_maxPerClient;
    std::unordered_map<std::string, int> m_open;
};

class OpenRequestLimiter::Slot {
public:
    Slot(OpenRequestLimiter &owner, std::string address, std::string account)
        : m_owner(owner), m_address(std::move(address)), m_account(std::move(account))
    {
    }
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    ~Slot();

private:
    OpenRequestLimiter &m_owner;
    std::string m_address;
    std::string m_account; // "account:<id>", or empty
};

} // namespace quillmere::server::net
