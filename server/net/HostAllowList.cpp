#include "HostAllowList.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <cctype>

namespace quillmere::server::net {

namespace {

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "Example.com.:8080" → "example.com", "[::1]:80" → "::1".
std::string hostPart(std::string_view host)
{
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        return close == std::string_view::npos ? std::string() : lowerCase(host.substr(1, close - 1));
    }
    host = host.substr(0, host.find(':'));
    if (host.ends_with('.'))
        host.remove_suffix(1);
    return lowerCase(host);
}

bool isAddressLiteral(const std::string &host)
{
    boost::system::error_code error;
    boost::asio::ip::make_address(host, error);
    return !error;
}

} // namespace

HostAllowList::HostAllowList(const std::vector<std::string> &names, bool anyAddressLiteral)
    : m_anyAddressLiteral(anyAddressLiteral)
{
    for (const std::string &name : names) {
        // A bare IPv6 literal has colons of its own.
        const std::string bare =
            std::count(name.begin(), name.end(), ':') > 1 ? hostPart('[' + name + ']') : hostPart(name);
        if (!bare.empty())
            m_names.push_back(bare);
    }
}

bool HostAllowList::allows(std::string_view host) const
{
    const std::string bare = hostPart(host);
    if (bare.empty())
        return false;
    if (std::find(m_names.begin(), m_names.end(), bare) != m_names.end())
        return true;
    return m_anyAddressLiteral && isAddressLiteral(bare);
}

} // namespace quillmere::server::net
