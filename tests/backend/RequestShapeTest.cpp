// The request's body and time limit, the bilingual layout and the configuration: pure functions.

#include "backend/APIConfig.h"
#include "backend/DualTranslation.h"
#include "backend/ObfuscatedText.h"
#include "backend/RewriteRequest.h"
#include "platform/fake/MemoryPreferences.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::backend;

namespace {

// Bodies are compared as parsed JSON objects, so key order and spacing don't matter. A default
// (null) string leaves its field out, while an explicitly empty string sends it as "". The prompt
// is kept untrimmed and stream is always true. Aggregate order here is prompt, action,
// instruction, text, actions, sourceLanguage.
TEST(RewriteRequest, BodyHoldsExactlyTheGivenFields)
{
    const struct {
        const char *name;
        RewriteRequest request;
        QByteArray expected;
    } cases[] = {
        {"built-in tool",
         {u" teh cat "_s, u"proofread"_s, {}, {}, {}, {}},
         R"({"action":"proofread","prompt":" teh cat ","stream":true})"},
        {"empty optional strings are still sent",
         {u"p"_s, u""_s, u""_s, u""_s, {}, u""_s},
         R"({"action":"","instruction":"","prompt":"p","stream":true,"text":""})"},
        {"custom prompt",
         {u"x"_s, u"custom_prompt"_s, u"Be brief"_s, u"x"_s, {u"shorten"_s, u"translate_de"_s}, u"en"_s},
         R"({"action":"custom_prompt","actions":["shorten","translate_de"],"instruction":"Be brief","prompt":"x",)"
         R"("sourceLanguage":"en","stream":true,"text":"x"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QJsonDocument::fromJson(c.request.body()).object(), QJsonDocument::fromJson(c.expected).object());
    }
}

// The table pins 45 seconds plus one per full 400 characters, capped at 300. Characters are
// counted as user-visible characters: 800 copies of the family emoji count as 800, so 45 + 800/400
// = 47. Likewise 101999 characters give 45 + 254 = 299, 102000 give exactly 300, and anything
// longer stays at 300.
TEST(RewriteRequest, LongerPromptsWaitLongerUpToFiveMinutes)
{
    const QString family = u"👨‍👩‍👧"_s; // one character of five code points
    const struct {
        QString prompt;
        int seconds;
    } cases[] = {
        {{}, 45},
        {QString(399, u'a'), 45},
        {QString(400, u'a'), 46},
        {family.repeated(800), 47},
        {QString(101'999, u'a'), 299},
        {QString(102'000, u'a'), 300},
        {QString(500'000, u'a'), 300},
    };
    for (const auto &c : cases) {
        RewriteRequest request;
        request.prompt = c.prompt;
        EXPECT_EQ(request.timeoutSeconds(), c.seconds) << c.prompt.size();
    }
}

// The layout applies only to two blank-line-separated blocks that each have a heading line and at
// least one body line. Headings are upper-cased, non-ASCII letters included. Heading and body
// lines are trimmed, and text after the second block is kept as is. If either block lacks a
// heading or a body, the input comes back unchanged.
TEST(DualTranslation, LaysOutTwoHeadedBlocksAndLeavesAnythingElse)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {u"English\nHello\n\nDeutsch\nHallo"_s, u"ENGLISH\nHello\n\nDEUTSCH\nHallo"_s},
        {u"  English \t\n  Hello there  \n\nDeutsch\nHallo\nWelt\n\nmehr"_s,
         u"ENGLISH\nHello there\n\nDEUTSCH\nHallo\nWelt\n\nmehr"_s},
        {u"español\nhola\n\nfrançais\nsalut"_s, u"ESPAÑOL\nhola\n\nFRANÇAIS\nsalut"_s},
        {u"One block only\nHello"_s, u"One block only\nHello"_s},
        {u"English\nHello\n\nDeutsch"_s, u"English\nHello\n\nDeutsch"_s},
        {u"English\n\nDeutsch\nHallo"_s, u"English\n\nDeutsch\nHallo"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDualTranslation(c.text), c.expected) << c.text.toStdString();
}

TEST(ObfuscatedText, GivesBackTheTextAndNothingForBrokenBytes)
{
    // constexpr forces the encoding to happen at compile time. decode() must still give back the
    // exact text, accented letter included.
    static constexpr auto stored = obfuscate("clé-42");
    EXPECT_EQ(stored.decode(), u"clé-42"_s);
    EXPECT_EQ(obfuscate("").decode(), QString());
    // Bytes that end partway through a multi-byte sequence give an empty string, not a partly
    // decoded one.
    EXPECT_EQ(decodeUtf8OrEmpty(QByteArray("ok\xc3", 3)), QString());
}

// Precedence is decided field by field. The environment sets only the URL and client ID here, so
// the public key from preferences survives the environment overriding the URL. Service URLs are
// the project URL plus /functions/v1/..., and a trailing slash on the project URL does not double
// up. load() returns either a config or an error string.
TEST(APIConfig, EnvironmentOverridesPreferencesOverridesBuiltInValues)
{
    platform::MemoryPreferences preferences;
    const APIConfig builtIn = APIConfig::defaults();
    EXPECT_EQ(builtIn.projectUrl().host(), u"127.0.0.1"_s);
    EXPECT_FALSE(builtIn.publicKey().isEmpty());
    EXPECT_EQ(builtIn.rewriteUrl().path(), u"/functions/v1/rewrite"_s);

    preferences.setValue(u"backendURL"_s, u"https://prefs.example"_s);
    preferences.setValue(u"backendPublicKey"_s, u"from-prefs"_s);
    auto loaded = APIConfig::load(preferences, QProcessEnvironment());
    ASSERT_TRUE(std::holds_alternative<APIConfig>(loaded));
    EXPECT_EQ(std::get<APIConfig>(loaded).transcribeUrl(), QUrl(u"https://prefs.example/functions/v1/transcribe"_s));
    EXPECT_EQ(std::get<APIConfig>(loaded).publicKey(), u"from-prefs"_s);

    QProcessEnvironment environment;
    environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://localhost:9000/"_s);
    environment.insert(u"QUILLMERE_GOOGLE_CLIENT_ID"_s, u"client-1"_s);
    loaded = APIConfig::load(preferences, environment);
    ASSERT_TRUE(std::holds_alternative<APIConfig>(loaded));
    EXPECT_EQ(std::get<APIConfig>(loaded).rewriteUrl(), QUrl(u"http://localhost:9000/functions/v1/rewrite"_s));
    EXPECT_EQ(std::get<APIConfig>(loaded).publicKey(), u"from-prefs"_s);
    EXPECT_EQ(std::get<APIConfig>(loaded).googleClientId(), u"client-1"_s);
}

// Requests carry the user's token, so a project URL that would send it in the clear elsewhere is refused.
// A usable URL also says how the text travels, for the panel to tell the user.
TEST(APIConfig, RefusesProjectUrlsItCannotUseSafely)
{
    // The default reach is only a filler for refused rows, and is never checked for them.
    const struct {
        QString url;
        bool usable;
        BackendReach reach = BackendReach::unprotected;
    } cases[] = {
        {u"https://backend.example"_s, true, BackendReach::encrypted},
        {u"https://localhost:8443"_s, true, BackendReach::encrypted},
        {u"http://127.0.0.1:47615"_s, true, BackendReach::thisComputer},
        {u"http://[::1]:8080"_s, true, BackendReach::thisComputer},
        {u"http://localhost"_s, true, BackendReach::thisComputer},
        {u"http://backend.example"_s, false},
        {u"ftp://127.0.0.1"_s, false},
        {u"backend.example"_s, false},
        {u"https://backend.example/functions"_s, false},
        {u"https://backend.example?x=1"_s, false},
        {u"https://user:pw@backend.example"_s, false},
        {u"https://exa mple.com"_s, false},
    };
    for (const auto &c : cases) {
        platform::MemoryPreferences preferences;
        QProcessEnvironment environment;
        environment.insert(u"QUILLMERE_BACKEND_URL"_s, c.url);
        const auto loaded = APIConfig::load(preferences, environment);
        EXPECT_EQ(std::holds_alternative<APIConfig>(loaded), c.usable) << c.url.toStdString();
        if (c.usable) {
            EXPECT_EQ(std::get<APIConfig>(loaded).reach(), c.reach) << c.url.toStdString();
        } else {
            // Refusals come back as an error string that starts with this fixed prefix.
            EXPECT_TRUE(std::get<QString>(loaded).startsWith(u"APIConfig: bad project URL"_s));
        }
    }
}

} // namespace
} // namespace quillmere::testing
