// The script engine's fixture format: what is accepted, and clear errors for what is not.

#include "engines/script/ScriptFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using server::ScriptFixture;
using server::ScriptStep;

// The fixture text mixes a comment line, a blank line, an indented directive and a CRLF ending, so
// a successful parse shows that all four are tolerated. The [proofread] section has two steps,
// while every other action falls back to [*].
TEST(ScriptFixture, PicksTheSectionOfTheRequestsActionElseTheDefault)
{
    const auto parsed =
        ScriptFixture::parse(u"# default\n[*]\ndelta a\n\n[proofread]\n  sleep 5\r\nrepeat 3 raw x\n"_s);
    // A failed gtest assertion streams its message only when it fails, so std::get<QString> is
    // reached only when parse returned an error string.
    ASSERT_TRUE(std::holds_alternative<ScriptFixture>(parsed)) << std::get<QString>(parsed).toStdString();
    const ScriptFixture &fixture = std::get<ScriptFixture>(parsed);

    const std::vector<ScriptStep> &proofread = fixture.stepsFor(u"proofread"_s);
    // "repeat 3 raw x" is one step whose repeat count is 3, not three steps, so the section holds
    // two steps in all.
    ASSERT_EQ(proofread.size(), 2u);
    EXPECT_EQ(proofread[0].kind, ScriptStep::Kind::sleep);
    EXPECT_EQ(proofread[0].duration, std::chrono::milliseconds(5));
    // "raw" keeps its text and adds a newline, so "x" becomes "x\n".
    EXPECT_EQ(proofread[1].bytes, "x\n");
    EXPECT_EQ(proofread[1].repeat, 3);

    // A request with no action and a request whose action has no section of its own both take the
    // [*] steps.
    for (const std::optional<QString> &action : {std::optional<QString>(), std::optional<QString>(u"expand"_s)}) {
        const std::vector<ScriptStep> &steps = fixture.stepsFor(action);
        ASSERT_EQ(steps.size(), 1u);
        // "delta a" becomes one SSE event: a data line carrying a JSON object with the delta and
        // the output_text delta type, followed by the blank line that ends the event.
        EXPECT_EQ(steps[0].bytes, R"(data: {"delta":"a","type":"response.output_text.delta"})"
                                  "\n\n");
    }
}

// "next" lets one fixture fail a first attempt and answer the retry.
TEST(ScriptFixture, NextGivesASectionSuccessiveAnswersAndTheLastRepeats)
{
    // "next" splits [proofread] into three answers: a hang, a status 500, and then "delta ok".
    const auto parsed = ScriptFixture::parse(u"[proofread]\nhang\nnext\nstatus 500\nnext\ndelta ok\n[*]\ndelta x"_s);
    ASSERT_TRUE(std::holds_alternative<ScriptFixture>(parsed)) << std::get<QString>(parsed).toStdString();
    const ScriptFixture &fixture = std::get<ScriptFixture>(parsed);
    // sectionFor resolves the action to a section name once, and stepsFor(section, index) then
    // picks the answer for the index-th request to that section.
    const QString section = fixture.sectionFor(u"proofread"_s);
    // Request 3 gets the same output as request 2, because the last answer repeats once the
    // answers run out.
    const ScriptStep::Kind expected[] = {ScriptStep::Kind::hang, ScriptStep::Kind::status, ScriptStep::Kind::output,
                                         ScriptStep::Kind::output};
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const std::vector<ScriptStep> &steps = fixture.stepsFor(section, index);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].kind, expected[index]) << "request " << index;
    }
    // An action without a section resolves to the literal name "*".
    EXPECT_EQ(fixture.sectionFor(u"paraphrase"_s), u"*"_s);
}

// Errors count lines from 1. "repeat" looks its directive up among output directives only, so
// "sleep" after it is reported as unknown. The last case shows the status-before-output rule is
// checked again inside an answer that follows "next".
TEST(ScriptFixture, RefusesMistakesWithTheLineNumber)
{
    const struct {
        QString text;
        QString error;
    } cases[] = {
        {u"delta ok\nshout hello"_s, u"line 2: unknown directive \"shout\""_s},
        {u"delta ok\nstatus 500"_s, u"line 2: \"status\" must come before any output"_s},
        {u"status 500\ndelta late"_s, u"line 2: nothing may follow \"status\""_s},
        {u"status 99"_s, u"line 1: \"status\" needs a code from 100 to 599"_s},
        {u"sleep soon"_s, u"line 1: \"sleep\" needs milliseconds from 0 to 3600000"_s},
        {u"delta bad \\q escape"_s, u"line 1: bad escape (use \\n, \\t or \\\\)"_s},
        {u"event [1,2]"_s, u"line 1: \"event\" needs a JSON object"_s},
        {u"repeat 0 delta x"_s, u"line 1: \"repeat\" needs a count and an output directive"_s},
        {u"repeat 2 sleep 5"_s, u"line 1: unknown directive \"sleep\""_s},
        {u"hang now"_s, u"line 1: \"hang\" takes no argument"_s},
        {u"raw"_s, u"line 1: \"raw\" needs a line"_s},
        {u"[proofread\ndelta x"_s, u"line 1: a section is written [ACTION] or [*]"_s},
        {u"[a]\ndelta x\n[a]\ndelta y"_s, u"line 3: section [a] appears twice"_s},
        {u"[a]\ndelta x\nnext\ndelta y\nstatus 500"_s, u"line 5: \"status\" must come before any output"_s},
    };
    for (const auto &c : cases) {
        const auto parsed = ScriptFixture::parse(c.text);
        // This is an ASSERT and not an EXPECT because std::get<QString> would throw if the parse
        // had unexpectedly succeeded.
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.text.toStdString();
        EXPECT_EQ(std::get<QString>(parsed), c.error);
    }
}

} // namespace
} // namespace quillmere::testing
