// A bearer or ID token as it arrives: whatever the bytes, parsing and verifying answer without harm, no ID token
// passes without a real signature, and base64url and our own tokens round-trip.

#include "support/FuzzCheck.h"

#include "auth/AccessTokenCodec.h"
#include "auth/Base64Url.h"
#include "auth/Clock.h"
#include "auth/GoogleIdTokenVerifier.h"
#include "auth/JwksKeySet.h"
#include "auth/Jwt.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace quillmere::server::auth;

constexpr std::int64_t fixedNow = 1'700'000'000;

class FixedClock final : public Clock {
public:
    [[nodiscard]] TimePoint now() const override { return TimePoint(std::chrono::seconds(fixedNow)); }
};

// A key set with one made-up 2048-bit modulus, so that key lookups and signature checks run.
const JwksKeySet &keySet()
{
    static const JwksKeySet keys =
        *JwksKeySet::parse(R"({"keys":[{"kty":"RSA","kid":"k1","alg":"RS256","use":"sig","n":")" +
                           base64url::encode('\xC1' + std::string(255, '\x5A')) + R"(","e":"AQAB"}]})");
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using quillmere::fuzz::check;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto decoded = base64url::decode(text);
    check(base64url::decode(base64url::encode(text)) == std::string(text), "base64url round-trips any bytes");
    if (decoded)
        check(base64url::encode(*decoded) == text, "only the canonical base64url form decodes");

    if (const auto jwt = parseJwt(text)) {
        check(text.size() <= maxJwtLength, "parsed tokens are bounded");
        check(!jwt->signature.empty(), "parsed tokens carry a signature");
    }

    // The seed access_token.jwt is signed with this secret, so that mutations reach the claim checks.
    static const AccessTokenCodec codec(std::string(32, 'k'));
    if (const auto verified = codec.verify(text, fixedNow))
        check(verified->expiresAt > fixedNow && !verified->userId.empty() && !verified->sessionId.empty(),
              "a verified token is unexpired and names a user and a session");

    // Our own tokens: claims as long as an e-mail address may be read back exactly as signed (strings as the
    // JSON layer carries them).
    const std::string_view head = text.substr(0, 254);
    const std::string claim = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())).toStdString();
    const AccessClaims claims{claim, claim, claim.empty() ? "s" : claim, fixedNow, fixedNow + 60};
    const auto back = codec.verify(codec.sign(claims), fixedNow);
    check(claims.userId.empty() || (back && back->userId == claims.userId && back->email == claims.email &&
                                    back->sessionId == claims.sessionId && back->expiresAt == claims.expiresAt),
          "a signed token verifies to its own claims");

    static const FixedClock clock;
    static const GoogleIdTokenVerifier google({"client"}, clock);
    check(!google.verifiedEmail(text, &keySet()).ok(), "no ID token verifies without a real signature");
    return 0;
}
