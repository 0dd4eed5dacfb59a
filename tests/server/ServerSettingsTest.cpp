// Flags, environment variables and defaults, and the --help text that documents them.

#include "settings/ServerSettings.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using server::parseServerSettings;

// The environment starts empty rather than as a copy of the process environment, so a test sees
// only the variables it names. A repeated name keeps its last value.
QProcessEnvironment environmentWith(const QList<std::pair<QString, QString>> &variables)
{
    QProcessEnvironment environment;
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    return environment;
}

// With no flags and no variables, every setting comes from its default. The port and the public
// key are compile-time constants.
TEST(ServerSettings, DefaultsMakeTheOfflineServerOfTheDefaultDeployment)
{
    const server::SettingsOutcome outcome = parseServerSettings({}, QProcessEnvironment());
    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.settings.listen, u"127.0.0.1"_s);
    EXPECT_EQ(outcome.settings.port, QUILLMERE_DEFAULT_BACKEND_PORT);
    EXPECT_EQ(outcome.settings.publicKey, QStringLiteral(QUILLMERE_DEFAULT_PUBLIC_KEY));
    EXPECT_EQ(outcome.settings.engine, u"offline"_s);
}

// The variable sets the port to 9000, but "--port=0" wins, and 0 is accepted because the port
// range starts at 0. The flag is given both as "--flag=value" and as "--flag value".
TEST(ServerSettings, FlagsWinOverEnvironmentVariables)
{
    const QProcessEnvironment environment = environmentWith({{u"QUILLMERE_SERVER_PORT"_s, u"9000"_s},
                                                             {u"QUILLMERE_OPENAI_BASE_URL"_s, u"http://h/v1"_s},
                                                             {u"QUILLMERE_OPENAI_MODEL"_s, u"env-model"_s}});
    const server::SettingsOutcome outcome =
        parseServerSettings({u"--port=0"_s, u"--openai-model"_s, u"flag-model"_s}, environment);
    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.settings.port, 0);
    EXPECT_EQ(outcome.settings.openaiModel, u"flag-model"_s);
    // A provider is configured, so it answers; transcription reuses its address.
    EXPECT_EQ(outcome.settings.engine, u"openai"_s);
    EXPECT_EQ(outcome.settings.transcriptionBaseUrl, u"http://h/v1"_s);
}

// Each case checks the exact message. An empty value after "=" is refused rather than taken as a
// value, and an engine that lacks what it needs is refused at parse time rather than at startup.
TEST(ServerSettings, RefusesWhatCannotWork)
{
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{u"--colour"_s, u"red"_s}, u"unknown option \"--colour\" (see --help)"_s},
        {{u"--port"_s}, u"--port needs a value"_s},
        {{u"--port"_s, u"70000"_s}, u"--port must be a whole number from 0 to 65535"_s},
        {{u"--worker-threads"_s, u"many"_s}, u"--worker-threads must be a whole number from 1 to 256"_s},
        {{u"--trusted-proxy"_s, u"10.0.0.0/33"_s},
         u"--trusted-proxy \"10.0.0.0/33\" is not an address or a network such as 10.0.0.0/8"_s},
        {{u"--forwarded-header"_s, u"x-real-ip"_s}, u"--forwarded-header must be one of: x-forwarded-for, forwarded"_s},
        {{u"--engine"_s, u"magic"_s}, u"--engine must be one of: openai, offline, script"_s},
        {{u"--engine"_s, u"script"_s}, u"the script engine needs --fixture FILE"_s},
        {{u"--engine"_s, u"openai"_s},
         u"the openai engine needs --openai-base-url URL (or QUILLMERE_OPENAI_BASE_URL)"_s},
        {{u"--min-audio-bytes"_s, u"10"_s, u"--max-audio-bytes"_s, u"5"_s},
         u"--min-audio-bytes is larger than --max-audio-bytes"_s},
        {{u"--public-key="_s}, u"--public-key must not be empty"_s},
    };
    // Each case uses an empty environment, so only the flags decide the outcome.
    for (const auto &c : cases)
        EXPECT_EQ(parseServerSettings(c.arguments, QProcessEnvironment()).error, c.error);
    // An error that comes from a variable names the variable, not the flag.
    EXPECT_EQ(parseServerSettings({}, environmentWith({{u"QUILLMERE_MAX_CONNECTIONS"_s, u"0"_s}})).error,
              u"QUILLMERE_MAX_CONNECTIONS must be a whole number from 1 to 1000000"_s);
}

TEST(ServerSettings, RepeatedFlagsCollectAndReplaceTheVariablesList)
{
    const QProcessEnvironment environment =
        environmentWith({{u"QUILLMERE_TRUSTED_PROXIES"_s, u"10.0.0.1, 192.168.0.0/16"_s}});
    EXPECT_EQ(parseServerSettings({}, environment).settings.trustedProxies,
              (QStringList{u"10.0.0.1"_s, u"192.168.0.0/16"_s}));
    // Repeated flags add up to one list, and that list replaces the variable's list completely
    // rather than adding to it.
    const server::SettingsOutcome flags = parseServerSettings(
        {u"--trusted-proxy"_s, u"::1"_s, u"--trusted-proxy=127.0.0.0/8"_s, u"--allowed-host"_s, u"example.org"_s},
        environment);
    ASSERT_TRUE(flags.error.isEmpty()) << flags.error.toStdString();
    EXPECT_EQ(flags.settings.trustedProxies, (QStringList{u"::1"_s, u"127.0.0.0/8"_s}));
    EXPECT_EQ(flags.settings.allowedHosts, QStringList{u"example.org"_s});
}

TEST(ServerSettings, HelpDocumentsEveryFlagWithItsVariableAndBothWork)
{
    const server::SettingsOutcome defaults = parseServerSettings({}, QProcessEnvironment());
    // A help entry is a line of two spaces, the flag, an upper-case value name (which may hold
    // "|"), two spaces, and then the variable in brackets. Lines of any other shape, such as flags
    // without a value, are not checked.
    static const QRegularExpression entry(u"^  (--[a-z-]+) ([A-Z|]+)  \\[(QUILLMERE_[A-Z_]+)\\]$"_s,
                                          QRegularExpression::MultilineOption);
    int documented = 0;
    for (auto it = entry.globalMatch(server::settingsHelp()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ++documented;
        const QString flag = match.captured(1);
        const QString variable = match.captured(3);
        // The value "odd-value" either fails validation or is stored as given, so some observable
        // effect is expected for every documented flag.
        const server::SettingsOutcome viaFlag = parseServerSettings({flag, u"odd-value"_s}, QProcessEnvironment());
        const server::SettingsOutcome viaVariable =
            parseServerSettings({}, environmentWith({{variable, u"odd-value"_s}}));
        // The value reached a setting: it was refused, or it changed something.
        EXPECT_TRUE(!viaFlag.error.isEmpty() || !(viaFlag.settings == defaults.settings)) << flag.toStdString();
        // Both spellings reach the same setting.
        EXPECT_EQ(viaFlag.error.section(u' ', 1), viaVariable.error.section(u' ', 1)) << flag.toStdString();
        EXPECT_TRUE(viaFlag.settings == viaVariable.settings) << flag.toStdString();
    }
    // This guards against the regex matching nothing, which would let the loop pass without
    // checking a single flag.
    EXPECT_GT(documented, 0);
    EXPECT_TRUE(parseServerSettings({u"--help"_s}, QProcessEnvironment()).helpRequested);
}

} // namespace
} // namespace quillmere::testing
