#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server::net {

// The names this server answers for in the Host header. A browser page on another name (DNS rebinding onto a
// server on the user's own machine) is refused with 421.
class HostAllowList {
public:
    // `names` are host names or address literals, without ports; `anyAddressLiteral` also accepts every IP
    // address literal (a server listening on all of the machine's addresses).
    HostAllowList(const std::vector<std::string> &names, bool anyAddressLiteral);

    // `host` is the header's value: a name or address with an optional port.
    [[nodiscard]] bool allows(std::string_view host) const;

private:
    std::vector<std::string> m_names; // lower case, IPv6 without brackets
    bool m_anyAddressLiteral;
};

} // namespace quillmere::server::net
