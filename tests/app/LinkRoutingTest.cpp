/*
 * Checks how a launch link is classified and how command-line arguments are parsed. routeLink
 * sorts a string into one of the kinds used below and keeps the parsed URL for sign-in links.
 * parseLaunchArguments returns one of three alternatives: the parsed arguments, information text
 * for help or version, or a usage error.
 */
#include "app/LinkRouting.h"
#include "app/LaunchArguments.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere::app;
using Kind = LinkRoute::Kind;

namespace {

TEST(LinkRouting, OnlyQuillmereLinksCountAndSignInLinksGoFurther)
{
    // Sign-in needs the exact lowercase scheme and the auth-callback host after the double slash.
    // Without the slashes there is no host, so such links only open the main window. A space or a
    // bad percent escape in the authority makes the link malformed, not ignored.
    const struct {
        QString link;
        Kind kind;
    } cases[] = {
        {u"quillmere://auth-callback#access_token=a&refresh_token=b"_s, Kind::completeSignIn},
        // Whether it carries a session is the account service's to judge.
        {u"quillmere://auth-callback?error=access_denied"_s, Kind::completeSignIn},
        {u"quillmere://auth-callback"_s, Kind::completeSignIn},
        {u"quillmere://library"_s, Kind::openMainWindow},
        {u"quillmere:auth-callback"_s, Kind::openMainWindow},
        {u"quillmere:"_s, Kind::openMainWindow},
        // The scheme is compared exactly.
        {u"Quillmere://auth-callback#access_token=a"_s, Kind::ignore},
        {u"QUILLMERE://library"_s, Kind::ignore},
        {u"quillmerex://auth-callback"_s, Kind::ignore},
        {u" quillmere://library"_s, Kind::ignore},
        {u"https://example.com/auth-callback"_s, Kind::ignore},
        {u"/home/user/notes.txt"_s, Kind::ignore},
        {u""_s, Kind::ignore},
        {u"quillmere://auth callback#access_token=a"_s, Kind::malformed},
        {u"quillmere://%zz/"_s, Kind::malformed},
        {u"quillmere://[::1/"_s, Kind::malformed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const LinkRoute route = routeLink(c.link);
        EXPECT_EQ(route.kind, c.kind);
        // The URL is checked only for sign-in routes, where it must equal the link parsed as
        // given.
        if (c.kind == Kind::completeSignIn) {
            EXPECT_EQ(route.url, QUrl(c.link));
        }
    }
}

TEST(LaunchArguments, BackgroundLinksHelpAndMistakes)
{
    const QString version = u"1.2.3"_s;
    // Prepends the program name in the place of argv[0], so each call lists only the real
    // arguments.
    const auto launched = [&](QStringList arguments) {
        arguments.prepend(u"quillmere"_s);
        return parseLaunchArguments(arguments, version);
    };

    // std::get throws if parsing chose another alternative, which fails the test.
    const auto plain = std::get<LaunchArguments>(launched({}));
    EXPECT_FALSE(plain.background);
    EXPECT_TRUE(plain.links.isEmpty());
    const auto atLogin = std::get<LaunchArguments>(launched({u"--background"_s}));
    EXPECT_TRUE(atLogin.background);
    const auto link = std::get<LaunchArguments>(launched({u"quillmere://auth-callback#access_token=x"_s}));
    EXPECT_EQ(link.links, QStringList{u"quillmere://auth-callback#access_token=x"_s});

    EXPECT_FALSE(plain.keepClipboard);
    // Only an ending Quillmere starts itself so; the help does not offer it.
    EXPECT_TRUE(std::get<LaunchArguments>(launched({u"--keep-clipboard"_s})).keepClipboard);
    EXPECT_TRUE(std::get<LaunchInformation>(launched({u"--help"_s})).text.contains(u"--background"_s));
    EXPECT_FALSE(std::get<LaunchInformation>(launched({u"--help"_s})).text.contains(u"keep-clipboard"_s));
    // The version text is the program name, the version passed in, and a newline.
    EXPECT_EQ(std::get<LaunchInformation>(launched({u"--version"_s})).text, u"Quillmere 1.2.3\n"_s);
    // A misspelt option becomes a usage error that names what was typed and carries the usage
    // text.
    const auto mistake = std::get<LaunchUsageError>(launched({u"--backround"_s}));
    EXPECT_TRUE(mistake.message.contains(u"backround"_s));
    EXPECT_TRUE(mistake.usage.startsWith(u"Usage: quillmere"_s));
}

} // namespace
