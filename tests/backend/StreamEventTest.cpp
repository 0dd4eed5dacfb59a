/*
 * Checks parseStreamEvent, which turns one server-sent-events line into a StreamEvent, in two
 * ways: against a table of expected kinds, texts and error codes, and against
 * referenceStreamEvent, which reads the same line through QJsonDocument. Every table row runs
 * through one parameterised test that must satisfy both comparisons. Two differential tests build
 * many more lines from lists of JSON values and special characters, and these only demand that the
 * two parsers agree. A last test finds the nesting depth at which reading stops. The PrintTo
 * overloads make failure messages readable.
 */
#include "backend/StreamEvent.h"
#include "support/backend/ReferenceStreamEvent.h"

#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quillmere::testing {

using namespace quillmere::backend;

// Writes an event as its kind name, its text and, when one is set, its error code.
void PrintTo(const StreamEvent &event, std::ostream *os)
{
    // Indexed by the integer value of the kind, so this assumes the kinds are numbered 0 to 3 in
    // exactly this order.
    static const char *const kinds[] = {"ignored", "delta", "completed", "error"};
    // Quotes the text and escapes it so that every character shows in plain ASCII output.
    const auto printText = [os](const QString &text) {
        *os << '"';
        for (QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                *os << static_cast<char>(c.unicode());
            else
                *os << "\\u" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec;
        }
        *os << '"';
    };
    *os << kinds[static_cast<int>(event.kind)] << ' ';
    printText(event.text);
    // An absent code prints nothing, while an empty one prints code "", so the two cases stay
    // distinguishable in a failure message.
    if (event.code) {
        *os << " code ";
        printText(*event.code);
    }
}

} // namespace quillmere::testing

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::string_view_literals;
using quillmere::backend::parseStreamEvent;
using quillmere::backend::StreamEvent;
using Kind = StreamEvent::Kind;

// One table row: the raw line given to the parser and the event it must yield. The text and code
// are UTF-16 views, so expectations can hold lone surrogates and embedded NULs. code defaults to
// none, which means the event must carry no code.
struct EventCase {
    const char *name;
    QByteArrayView line;
    Kind kind;
    std::u16string_view text;
    std::optional<std::u16string_view> code = std::nullopt;
};

// The rules the rows pin down: only lines that begin exactly with lowercase "data: " are read. An
// error member that is an object holding a string message wins over the type. A code counts only
// beside that message in the same error object. For duplicate keys the last one counts. Anything
// that is not one well-formed JSON object, with only trailing spaces, tabs, CR or LF after it, is
// ignored. Every row is also checked against QJsonDocument, so each expectation here must be one
// it shares.
const EventCase kEvents[] = {
    // The events of a normal answer.
    {"Delta", R"(data: {"type":"response.output_text.delta","delta":"Hello"})", Kind::delta, u"Hello"},
    {"DeltaKeysInAnyOrder", R"(data: {"delta":" wörld ","type":"response.output_text.delta"})", Kind::delta,
     u" wörld "},
    {"EmptyDelta", R"(data: {"type":"response.output_text.delta","delta":""})", Kind::delta, u""},
    {"Completed", R"(data: {"type":"response.completed"})", Kind::completed, u""},
    {"CompletedWithTheResponse",
     R"(data: {"type":"response.completed","response":{"id":"r1","output":[{"type":"message",)"
     R"("content":[{"type":"output_text","text":"Hi"}]}],"usage":{"total_tokens":12}}})",
     Kind::completed, u""},
    {"SpacesInsideTheJson", "data:  { \"type\" :\t\"response.completed\" }\t", Kind::completed, u""},

    // Lines that are not events.
    {"Done", "data: [DONE]", Kind::ignored, u""},
    {"DataWithoutSpace", R"(data:{"type":"response.completed"})", Kind::ignored, u""},
    {"DataInCapitals", R"(Data: {"type":"response.completed"})", Kind::ignored, u""},
    {"SpaceBeforeData", R"( data: {"type":"response.completed"})", Kind::ignored, u""},
    {"Comment", ": keep-alive", Kind::ignored, u""},
    {"EventField", "event: response.completed", Kind::ignored, u""},
    {"BlankLine", "", Kind::ignored, u""},
    {"PrefixOnly", "data: ", Kind::ignored, u""},

    // Errors.
    {"Error", R"(data: {"type":"error","error":{"message":"quota"}})", Kind::error, u"quota"},
    {"ErrorWithoutType", R"(data: {"error":{"code":429,"message":"slow down"}})", Kind::error, u"slow down"},
    {"ErrorWinsOverDelta", R"(data: {"type":"response.output_text.delta","delta":"x","error":{"message":"boom"}})",
     Kind::error, u"boom"},
    {"ErrorWinsOverCompleted", R"(data: {"error":{"message":"late"},"type":"response.completed"})", Kind::error,
     u"late"},
    {"ErrorWithoutMessageLetsTheDeltaThrough",
     R"(data: {"type":"response.output_text.delta","delta":"x","error":{"code":1}})", Kind::delta, u"x"},
    {"ErrorMessageNotAString", R"(data: {"type":"response.completed","error":{"message":42}})", Kind::completed, u""},
    {"ErrorAsAString", R"(data: {"type":"response.completed","error":"quota"})", Kind::completed, u""},
    {"ErrorNull", R"(data: {"type":"response.output_text.delta","delta":"x","error":null})", Kind::delta, u"x"},
    {"ErrorMessageDeeperDoesNotCount", R"(data: {"error":{"details":{"message":"deep"}}})", Kind::ignored, u""},
    {"ErrorInsideAnotherMemberDoesNotCount", R"(data: {"item":{"error":{"message":"inner"}}})", Kind::ignored, u""},

    // The code an error names beside its message.
    {"ErrorWithCode", R"(data: {"type":"error","error":{"message":"needs a provider","code":"provider_required"}})",
     Kind::error, u"needs a provider", u"provider_required"},
    {"EscapedCodeBeforeMessage", R"(data: {"error":{"code":"provider_\u0072equired","message":"m"}})", Kind::error,
     u"m", u"provider_required"},
    {"CodeNotAString", R"(data: {"error":{"message":"m","code":["provider_required"]}})", Kind::error, u"m"},
    {"CodeWithoutMessageIsNoError", R"(data: {"type":"response.completed","error":{"code":"provider_required"}})",
     Kind::completed, u""},
    {"CodeOutsideTheErrorDoesNotCount", R"(data: {"code":"provider_required","error":{"message":"m"}})", Kind::error,
     u"m"},
    {"CodeDeeperDoesNotCount", R"(data: {"error":{"message":"m","details":{"code":"provider_required"}}})", Kind::error,
     u"m"},
    {"CodeOfAnEarlierErrorDoesNotCount",
     R"(data: {"error":{"message":"a","code":"provider_required"},"error":{"message":"b"}})", Kind::error, u"b"},
    {"LastCodeWins", R"(data: {"error":{"code":"other","message":"m","code":"provider_required"}})", Kind::error, u"m",
     u"provider_required"},

    // Deltas and types that do not count.
    {"MissingDelta", R"(data: {"type":"response.output_text.delta"})", Kind::ignored, u""},
    {"DeltaNumber", R"(data: {"type":"response.output_text.delta","delta":5})", Kind::ignored, u""},
    {"DeltaNull", R"(data: {"type":"response.output_text.delta","delta":null})", Kind::ignored, u""},
    {"DeltaObject", R"(data: {"type":"response.output_text.delta","delta":{"text":"x"}})", Kind::ignored, u""},
    {"UnknownType", R"(data: {"type":"response.output_text.done","text":"Hi"})", Kind::ignored, u""},
    {"TypeNotAString", R"(data: {"type":1,"delta":"x"})", Kind::ignored, u""},
    {"NoType", R"(data: {"delta":"x"})", Kind::ignored, u""},
    {"TypeInOtherCase", R"(data: {"type":"Response.Completed"})", Kind::ignored, u""},
    {"TypeWithTrailingSpace", R"(data: {"type":"response.completed "})", Kind::ignored, u""},
    {"NestedTypeDoesNotCount",
     R"(data: {"item":{"type":"response.completed"},"type":"response.output_text.delta","delta":"a"})", Kind::delta,
     u"a"},
    {"NestedDeltaDoesNotCount", R"(data: {"type":"response.output_text.delta","part":{"delta":"inner"}})",
     Kind::ignored, u""},

    // Text as the JSON spells it.
    {"EscapedAccent", R"(data: {"type":"response.output_text.delta","delta":"caf\u00e9"})", Kind::delta, u"café"},
    {"SurrogatePairEscape", R"(data: {"type":"response.output_text.delta","delta":"\ud83d\ude00!"})", Kind::delta,
     u"\U0001F600!"},
    {"FourByteUtf8", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xF0\x9F\x98\x80 \xE2\x82\xAC\"}",
     Kind::delta, u"\U0001F600 €"},
    {"LoneHighSurrogateIsKept", R"(data: {"type":"response.output_text.delta","delta":"a\uD800b"})", Kind::delta,
     u"a\xD800"
     u"b"},
    {"ReversedSurrogatesAreKept", R"(data: {"type":"response.output_text.delta","delta":"\udc00\ud800"})", Kind::delta,
     u"\xDC00\xD800"},
    {"JsonEscapes", R"(data: {"type":"response.output_text.delta","delta":"a\nb\t\"q\" \\ \/ \b\f\r"})", Kind::delta,
     u"a\nb\t\"q\" \\ / \b\f\r"},
    {"UnknownEscapeIsTheCharacter", R"(data: {"type":"response.output_text.delta","delta":"\q\'"})", Kind::delta,
     u"q'"},
    {"EscapedHighByteIsLatin1", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\\\xC3x\"}", Kind::delta,
     u"\xC3x"},
    {"EscapedNul", R"(data: {"type":"response.output_text.delta","delta":"a\u0000b"})", Kind::delta, u"a\0b"sv},
    {"RawControlCharacters", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"a\x01\tb\"}", Kind::delta,
     u"a\x01\tb"},
    {"EscapedKeysAndType", R"(data: {"\u0074ype":"response.output_text\u002edelta","delt\u0061":"x"})", Kind::delta,
     u"x"},
    {"ByteOrderMarkBeforeTheObject", "data: \xEF\xBB\xBF{\"type\":\"response.completed\"}", Kind::completed, u""},
    {"ByteOrderMarkAfterSpace", "data:  \xEF\xBB\xBF{\"type\":\"response.completed\"}", Kind::ignored, u""},
    {"LeadingByteOrderMarkOfPlainTextIsDropped",
     "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xEF\xBB\xBFHi\xC3\xA9\"}", Kind::delta, u"Hié"},
    {"ByteOrderMarkInTextWithEscapesIsKept",
     "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xEF\xBB\xBFHi\\n\"}", Kind::delta, u"\xFEFFHi\n"},
    {"ByteOrderMarkBeforeTheTypeValue", "data: {\"type\":\"\xEF\xBB\xBFresponse.completed\"}", Kind::completed, u""},
    {"ByteOrderMarkBeforeTheKey", "data: {\"\xEF\xBB\xBFtype\":\"response.completed\"}", Kind::ignored, u""},

    // Bytes that are not UTF-8, inside or outside strings.
    {"OverlongUtf8", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xC0\xAF\"}", Kind::ignored, u""},
    {"EncodedSurrogate", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xED\xA0\x80\"}", Kind::ignored,
     u""},
    {"TruncatedSequence", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xE2\x82\"}", Kind::ignored, u""},
    {"BeyondLastCodePoint", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xF4\x90\x80\x80\"}",
     Kind::ignored, u""},
    {"StrayContinuationByte", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"ab\x80\"}", Kind::ignored,
     u""},
    {"EscapedLeadByteLeavesItsContinuation", "data: {\"type\":\"response.output_text.delta\",\"delta\":\"\\\xC3\xA9\"}",
     Kind::ignored, u""},
    {"BadUtf8InAnotherMember", "data: {\"type\":\"response.completed\",\"x\":\"\xFF\"}", Kind::ignored, u""},
    {"BadUtf8OutsideStrings", "data: {\"type\":\"response.completed\"\xC2\xA0}", Kind::ignored, u""},

    // Duplicate keys: the last one counts.
    {"LastTypeWins", R"(data: {"type":"response.completed","type":"response.output_text.delta","delta":"x"})",
     Kind::delta, u"x"},
    {"LastDeltaWins", R"(data: {"delta":"a","type":"response.output_text.delta","delta":"b"})", Kind::delta, u"b"},
    {"LastDeltaNotAString", R"(data: {"delta":"a","type":"response.output_text.delta","delta":1})", Kind::ignored, u""},
    {"LastErrorWins", R"(data: {"error":{"message":"first"},"error":{"code":2},"type":"response.completed"})",
     Kind::completed, u""},
    {"LastErrorMessageWins", R"(data: {"error":{"message":"a","message":"b"}})", Kind::error, u"b"},
    {"EscapedDuplicateKey", R"(data: {"type":"response.completed","\u0074ype":"other"})", Kind::ignored, u""},

    // Other members hold any JSON value.
    {"NestedValuesSkipped",
     R"(data: {"meta":{"a":[1,2.5,-3e2,true,false,null,{"b":[[]]},"s\"}]"]},"type":"response.output_text.delta",)"
     R"("delta":"ok","n":-0.0,"e":{},"l":[]})",
     Kind::delta, u"ok"},
    {"LaxNumbersParse", R"(data: {"a":1.,"b":.5,"c":-.5,"d":4.9e-324,"e":1E+2,"f":1e-0,"type":"response.completed"})",
     Kind::completed, u""},

    // Not JSON, or not one object.
    {"TrailingComma", R"(data: {"type":"response.completed",})", Kind::ignored, u""},
    {"LeadingComma", R"(data: {,"type":"response.completed"})", Kind::ignored, u""},
    {"MissingBrace", R"(data: {"type":"response.completed")", Kind::ignored, u""},
    {"MissingColon", R"(data: {"type" "response.completed"})", Kind::ignored, u""},
    {"MissingValue", R"(data: {"type":,"x":1})", Kind::ignored, u""},
    {"TrailingGarbage", R"(data: {"type":"response.completed"} x)", Kind::ignored, u""},
    {"TrailingSpaceIsFine", "data: {\"type\":\"response.completed\"} \t\r\n", Kind::completed, u""},
    {"TrailingNul", "data: {\"type\":\"response.completed\"}\0"sv, Kind::ignored, u""},
    {"FormFeedIsNotSpace", "data: {\"type\":\"response.completed\"}\f", Kind::ignored, u""},
    {"TwoObjects", R"(data: {"type":"response.completed"}{})", Kind::ignored, u""},
    {"SingleQuotes", R"(data: {'type':'response.completed'})", Kind::ignored, u""},
    {"UnquotedKey", R"(data: {type:"response.completed"})", Kind::ignored, u""},
    {"UnterminatedString", R"(data: {"type":"response.completed})", Kind::ignored, u""},
    {"ShortUnicodeEscape", R"(data: {"type":"response.output_text.delta","delta":"\u12"})", Kind::ignored, u""},
    {"BadHexInEscape", R"(data: {"type":"response.output_text.delta","delta":"\u12G4"})", Kind::ignored, u""},
    {"UnclosedArray", R"(data: {"type":"response.completed","a":[1,2})", Kind::ignored, u""},
    {"TrailingCommaInArray", R"(data: {"type":"response.completed","a":[1,]})", Kind::ignored, u""},
    {"LeadingZero", R"(data: {"type":"response.completed","n":01})", Kind::ignored, u""},
    {"TwoDecimalPoints", R"(data: {"type":"response.completed","n":1.2.3})", Kind::ignored, u""},
    {"LoneMinus", R"(data: {"type":"response.completed","n":-})", Kind::ignored, u""},
    {"PlusSign", R"(data: {"type":"response.completed","n":+1})", Kind::ignored, u""},
    {"ExponentWithoutDigits", R"(data: {"type":"response.completed","n":1e})", Kind::ignored, u""},
    {"NumberOverflows", R"(data: {"type":"response.completed","n":1e400})", Kind::ignored, u""},
    {"NumberUnderflows", R"(data: {"type":"response.completed","n":2e-324})", Kind::ignored, u""},
    {"HexNumber", R"(data: {"type":"response.completed","n":0x1F})", Kind::ignored, u""},
    {"NotANumber", R"(data: {"type":"response.completed","n":NaN})", Kind::ignored, u""},
    {"CutLiteral", R"(data: {"type":"response.completed","n":tru})", Kind::ignored, u""},
    {"LongLiteral", R"(data: {"type":"response.completed","n":nulll})", Kind::ignored, u""},
    {"CapitalLiteral", R"(data: {"type":"response.completed","n":True})", Kind::ignored, u""},
    {"TopLevelArray", R"(data: [{"type":"response.completed"}])", Kind::ignored, u""},
    {"TopLevelString", R"(data: "response.completed")", Kind::ignored, u""},
};

// Lets gtest show a row by its name rather than as raw bytes.
void PrintTo(const EventCase &c, std::ostream *os)
{
    *os << c.name;
}

class StreamEventLines : public ::testing::TestWithParam<EventCase> {};

// Each instance gets one row of kEvents through GetParam.
TEST_P(StreamEventLines, ReadAsTheRulesSayAndAsQJsonDocumentReadsThem)
{
    const EventCase &c = GetParam();
    // The char16_t views become QStrings unit by unit, so lone surrogates and NULs in the
    // expectation reach the comparison unchanged.
    StreamEvent expected{c.kind, QStringView(c.text).toString()};
    // Only rows that list a code set one; for every other row the event must carry an empty
    // optional.
    if (c.code)
        expected.code = QStringView(*c.code).toString();
    // The parser gets the line exactly as the row holds it, including a trailing NUL in the rows
    // built with the sv suffix.
    const StreamEvent event = parseStreamEvent(c.line);
    EXPECT_EQ(event, expected);
    // Both checks are needed: the first ties the parser to the table, the second to QJsonDocument.
    // If both parsers misread a line in the same way, only the first check catches it.
    EXPECT_EQ(event, quillmere::testing::referenceStreamEvent(c.line)) << "differs from QJsonDocument";
}

// Each generated test is named after its row, so row names must stay unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StreamEventLines, ::testing::ValuesIn(kEvents),
                         [](const auto &row) { return std::string(row.param.name); });

// Values that can stand in any member, well-formed or not.
// clang-format off
constexpr std::string_view kValues[] = {
    R"("")", R"("plain")", R"("a\"b")", R"("\\")", R"("\u00e9\uD83D\uDE00")", R"("\uDE00")", R"("\x")",
    "\"\xC3\xA9\"", "\"\xC3\"", "\"\xF0\x9F\x98\"", R"("unterminated)", "0", "-0", "12", "-12.5e+3", "1E5",
    "123456789012345678", "1234567890123456789", "12345678901234567890123", "9e308", "1.7976931348623157e308",
    "1e309", ".", "-", "1.", ".5", "-.5", "1e+", "00", "true", "false", "null", "nul", "[]", "[1,[2,[3]]]", "[1,]",
    "[,]", "{}", R"({"a":{"b":[]}})", R"({"a":1,})", R"({"a"})", "{", "]", "}", "",
};
// clang-format on

QList<QByteArray> valuesToTry()
{
    // Each view is copied with its explicit size, so an entry holding NUL bytes or no bytes is
    // kept exactly.
    QList<QByteArray> values;
    for (std::string_view value : kValues)
        values.append(QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    // An integer too long for a double, and one that still fits.
    values.append("1" + QByteArray(400, '0'));
    // 10^300 still fits in a double. 10^400 lies beyond the largest double, which is about
    // 1.8e308, so the pair probes both sides of overflow for integers written out in full.
    values.append("1" + QByteArray(300, '0'));
    return values;
}

// Every value as another member's and as the delta's, against QJsonDocument.
TEST(StreamEventDifferential, AgreesWithQJsonDocumentOnEveryValue)
{
    // Each value goes into eight places: an unrelated member, the delta itself, an array given as
    // the delta, the error message, the error code, the whole error member, the type, and the
    // entire payload. Malformed values make whole lines invalid. No particular kind is expected,
    // only agreement with the reference.
    for (const QByteArray &v : valuesToTry()) {
        const QByteArray lines[] = {
            R"(data: {"x":)" + v + R"(,"type":"response.output_text.delta","delta":"d"})",
            R"(data: {"type":"response.output_text.delta","delta":)" + v + "}",
            R"(data: {"type":"response.output_text.delta","delta":[)" + v + "]}",
            R"(data: {"error":{"message":)" + v + R"(},"type":"response.completed"})",
            R"(data: {"error":{"message":"m","code":)" + v + "}}",
            R"(data: {"error":)" + v + R"(,"type":"response.completed"})",
            R"(data: {"type":)" + v + "}",
            "data: " + v,
        };
        for (const QByteArray &line : lines) {
            SCOPED_TRACE(line.toStdString());
            // The trace prints the failing line, because the loop gives no other clue about which
            // combination broke.
            EXPECT_EQ(parseStreamEvent(line), quillmere::testing::referenceStreamEvent(line));
        }
    }
}

// Text is read eight bytes at a time where it can be: put each special kind of character at every
// position around those blocks.
TEST(StreamEventDifferential, AgreesWithQJsonDocumentWhereverSpecialCharactersFall)
{
    // clang-format off
    constexpr std::string_view specials[] = {
        R"(\n)", R"(\")", R"(\\)", R"(\u00e9)", R"(\ud83d\ude00)", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\x01", "\x7F", "\xEF\xBB\xBF", "\x80", "\xC3", "\xED\xA0\x80", R"(\u00G0)", "\"", "\\",
    };
    // clang-format on
    for (std::string_view special : specials) {
        // before slides the special character across offsets 0 to 18, more than two 8-byte spans.
        // after adds 0, 1, 7, 8 or 9 trailing bytes, so the string also ends just short of,
        // exactly on, and just past a block end.
        for (int before = 0; before <= 18; ++before) {
            for (int after : {0, 1, 7, 8, 9}) {
                // With before 9, after 1 and the \n escape, the text is nine a's, \n, then one z.
                const QByteArray text = QByteArray(before, 'a') +
                                        QByteArray(special.data(), static_cast<qsizetype>(special.size())) +
                                        QByteArray(after, 'z');
                // Some specials, such as a lone quote or backslash, close the string early or
                // break the JSON. That is intended, since only agreement between the parsers is
                // checked.
                const QByteArray line = R"(data: {"type":"response.output_text.delta","delta":")" + text + "\"}";
                SCOPED_TRACE(line.toStdString());
                EXPECT_EQ(parseStreamEvent(line), quillmere::testing::referenceStreamEvent(line));
            }
        }
    }
}

// QJsonDocument reads at most 1024 levels of nesting, counting the event object.
TEST(StreamEvent, AcceptsNestingUpToQJsonDocumentsLimit)
{
    // Each depth is tried once with arrays and once with objects, wrapped around a single 1.
    struct Case {
        int levels;
        Kind kind;
    };
    // The event object counts as one level, so 1023 inner levels make 1024 and still parse. 1024
    // inner levels make 1025, and the whole line is then ignored, even though its type is valid.
    for (const Case c : {Case{1023, Kind::completed}, Case{1024, Kind::ignored}}) {
        for (const auto &[open, close] : {std::pair{"[", "]"}, std::pair{R"({"a":)", "}"}}) {
            QByteArray nested;
            for (int i = 0; i < c.levels; ++i)
                nested += open;
            nested += "1";
            for (int i = 0; i < c.levels; ++i)
                nested += close;
            const QByteArray line = R"(data: {"type":"response.completed","deep":)" + nested + "}";
            SCOPED_TRACE(c.levels);
            SCOPED_TRACE(open);
            // The kind is checked on its own as well, so a case where both parsers get the depth
            // limit wrong in the same way still fails.
            EXPECT_EQ(parseStreamEvent(line).kind, c.kind);
            EXPECT_EQ(parseStreamEvent(line), quillmere::testing::referenceStreamEvent(line));
        }
    }
}

} // namespace
