// What a client sends besides tokens: the first byte picks the reader, the rest is its input. Whatever the
// bytes, a reader answers a value or a refusal, and every accepted value keeps the narrow form promised.

#include "support/FuzzCheck.h"

#include "auth/DocumentFetch.h"
#include "auth/EmailAddress.h"
#include "auth/JwksKeySet.h"
#include "auth/RedirectAllowList.h"
#include "auth/RequestBodies.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace quillmere::server::auth;
using quillmere::fuzz::check;

// An address passes only when it is at most 254 characters long, normaliseEmail returns it
// unchanged (a refused address yields an empty optional and so fails), and it holds no ASCII
// capital.
bool isNormalisedEmail(const std::string &email)
{
    return email.size() <= 254 && normaliseEmail(email) == email &&
           std::none_of(email.begin(), email.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// reader % 5 picks one of five cases: 0 code requests, 1 verifications, 2 refreshes, 3 ID token
// requests, and 4 refusals of code requests. For example, byte 9 takes case 4.
void readBody(std::uint8_t reader, std::string_view input)
{
    switch (reader % 5) {
    case 0:
        if (const auto otp = parseOtpRequest(input); otp.ok())
            check(isNormalisedEmail(otp.value().email), "code requests carry a normalised address");
        break;
    case 1:
        if (const auto verify = parseVerifyRequest(input); verify.ok()) {
            check(isNormalisedEmail(verify.value().email), "verifications carry a normalised address");
            check(verify.value().code.size() == 6 && std::all_of(verify.value().code.begin(), verify.value().code.end(),
                                                                 [](char c) { return c >= '0' && c <= '9'; }),
                  "verifications carry six digits");
        }
        break;
    case 2:
        if (const auto refresh = parseRefreshRequest(input); refresh.ok())
            check(isOpaqueToken(refresh.value().refreshToken), "refresh tokens are base64url");
        break;
    case 3:
        (void)parseIdTokenRequest(input);
        break;
    default:
        // This case uses the same parser as case 0 but checks the refusal side: every rejected
        // body must carry a status from 400 to 499.
        if (const auto error = parseOtpRequest(input); !error.ok())
            check(error.error().status >= 400 && error.error().status < 500, "bad bodies are the client's fault");
        break;
    }
}

void readOther(std::uint8_t reader, std::string_view input)
{
    // Here the reader byte is at least 128, and % 4 picks among four cases. For example, 130 gives
    // case 2, email normalising.
    switch (reader % 4) {
    case 0: {
        // The allow-list is static, so it is built once and shared by every input.
        static const RedirectAllowList allowList({"quillmere://auth-callback", "https://example.com/done"});
        if (const auto target = allowList.resolve(input)) {
            // A resolved target fed back in must resolve to itself.
            check(allowList.resolve(*target) == target, "an allowed target resolves to itself");
            check(target->find('#') == std::string::npos, "targets carry no fragment of their own");
        }
        break;
    }
    case 1:
        if (const auto keys = JwksKeySet::parse(input))
            check(keys->size() <= 64, "key sets are bounded");
        break;
    case 2:
        if (const auto email = normaliseEmail(input))
            check(isNormalisedEmail(*email), "normalising is idempotent");
        break;
    default:
        if (const auto maxAge = cacheMaxAge(input))
            check(maxAge->count() >= 0, "max-age is never negative");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    // The first byte splits the readers. Below 128 goes to request bodies; 128 and above goes to
    // the other readers.
    if (data[0] < 128)
        readBody(data[0], input);
    else
        readOther(data[0], input);
    return 0;
}
