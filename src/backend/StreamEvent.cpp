// Reads each line of the rewrite answer's event stream: "data: " and a JSON object, of which only
// the event type, the delta's or error's text and the error's code matter.
//
// Building a QJsonDocument for every line read some 55 MB/s here, and a long answer is thousands of
// lines that arrive while the user watches. This reader scans the object once, eight bytes at a time
// for the bytes that end a string, skips the values it does not need without building them, and
// decodes only the text it returns: 5 to 8 times QJsonDocument's speed in the same run
// (bench/backend). It must agree with QJsonDocument on every line, however malformed: the same
// documents refused (depth, numbers, escapes, surrogates, invalid UTF-8, trailing bytes), the same
// text decoded, the last of duplicate keys winning. The tests and a differential fuzz target check
// that agreement against the QJsonDocument reading in tests/support/backend.

#include "StreamEvent.h"

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quillmere::backend {

namespace {

// QJsonDocument refuses documents nested deeper than this; so must we, to agree on every line.
constexpr int kMaxDepth = 1024;

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Eight bytes of the line as one word, the first byte least significant.
std::uint64_t loadWord(const char *at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Marks (high bit) every zero byte. A borrow may also mark bytes after the first zero one, never
// before it, so only the first mark is to be trusted.
constexpr std::uint64_t zeroBytes(std::uint64_t word)
{
    return (word - kOnes) & ~word & kHighBits;
}

constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte)
{
    return zeroBytes(word ^ (kOnes * byte));
}

// How many bytes from `at` on are plain ASCII other than a quote (when `quote`) or backslash.
// Bytes from `readable` on may be loaded, so that a short rest is read as one word too.
template <bool quote> qsizetype plainRun(const char *readable, const char *at, const char *end)
{
    const auto marksIn = [](std::uint64_t word) {
        std::uint64_t marks = bytesEqual(word, '\\') | (word & kHighBits);
        if constexpr (quote)
            marks |= bytesEqual(word, '"');
        return marks;
    };
    const char *const start = at;
    while (end - at >= 8) {
        if (const std::uint64_t marks = marksIn(loadWord(at)))
            return at - start + std::countr_zero(marks) / 8;
        at += 8;
    }
    if (at == end)
        return at - start;
    if (end - readable >= 8) {
        // The last eight bytes, without those before `at`; the zero bytes shifted in are plain.
        const std::uint64_t marks = marksIn(loadWord(end - 8) >> (8 * (8 - (end - at))));
        return at - start + (marks ? std::countr_zero(marks) / 8 : end - at);
    }
    while (at != end && static_cast<unsigned char>(*at) < 0x80 && *at != '\\' && (!quote || *at != '"'))
        ++at;
    return at - start;
}

// Equal to a literal, compared inline.
template <std::size_t N> bool bytesAre(QByteArrayView bytes, const char (&literal)[N])
{
    return bytes.size() == N - 1 && std::memcmp(bytes.data(), literal, N - 1) == 0;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF), or 0 when there is none before `end`.
int utf8SequenceLength(const unsigned char *at, const unsigned char *end)
{
    const unsigned char lead = *at;
    int length;
    char32_t codePoint;
    char32_t smallest;
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    if (lead < 0xE0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead < 0xF0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    }
    if (end - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((at[i] & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (at[i] & 0x3Fu);
    }
    if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

// Length of the escape at the backslash `at`, or 0 when it is cut short: any escaped byte is
// accepted (QJsonDocument is that lenient), and "\u" needs four hex digits.
int escapeLength(const char *at, const char *end)
{
    if (end - at < 2)
        return 0;
    if (at[1] != 'u')
        return 2;
    if (end - at < 6)
        return 0;
    for (int i = 2; i < 6; ++i) {
        if (hexValue(at[i]) < 0)
            return 0;
    }
    return 6;
}

// The bytes between a string's quotes, already checked.
struct RawString {
    const char *begin = nullptr;
    const char *end = nullptr;
    bool escaped = false; // holds backslash escapes
    bool ascii = true;    // no byte above 0x7F

    [[nodiscard]] QByteArrayView bytes() const { return {begin, end}; }
};

// Decodes a checked escape (at the backslash) into `out`; returns where the escape ends.
const char *decodeEscape(const char *at, char16_t &out)
{
    const auto escaped = static_cast<unsigned char>(at[1]);
    switch (escaped) {
    case 'b':
        out = u'\b';
        break;
    case 'f':
        out = u'\f';
        break;
    case 'n':
        out = u'\n';
        break;
    case 'r':
        out = u'\r';
        break;
    case 't':
        out = u'\t';
        break;
    case 'u': {
        unsigned unit = 0;
        for (int i = 2; i < 6; ++i)
            unit = (unit << 4) | static_cast<unsigned>(hexValue(at[i]));
        out = static_cast<char16_t>(unit);
        return at + 6;
    }
    default:
        // Any other escaped byte stands for itself, read as Latin-1 (QJsonDocument is as lenient).
        out = escaped;
        break;
    }
    return at + 2;
}

// The text of a checked string, as QJsonDocument gives it: a string without escapes is decoded by
// QString::fromUtf8 (which drops a leading byte-order mark); one with escapes keeps every
// character, a lone surrogate from \uXXXX included.
QString decodeString(const RawString &raw)
{
    if (!raw.escaped)
        return raw.ascii ? QString::fromLatin1(raw.bytes()) : QString::fromUtf8(raw.bytes());

    // Every byte gives at most one UTF-16 unit, a 4-byte sequence two.
    QString text(raw.end - raw.begin, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const char *at = raw.begin;
    while (at != raw.end) {
        const qsizetype run = plainRun<false>(raw.begin, at, raw.end);
        for (qsizetype i = 0; i < run; ++i)
            out[i] = static_cast<unsigned char>(at[i]);
        out += run;
        at += run;
        if (at == raw.end)
            break;
        if (*at == '\\') {
            at = decodeEscape(at, *out++);
        } else {
            // A checked UTF-8 sequence: the lead byte's payload, then six bits per continuation byte.
            const auto *bytes = reinterpret_cast<const unsigned char *>(at);
            const int length = utf8SequenceLength(bytes, reinterpret_cast<const unsigned char *>(raw.end));
            char32_t codePoint = bytes[0] & (0x7Fu >> length);
            for (int i = 1; i < length; ++i)
                codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
            if (codePoint > 0xFFFF) {
                *out++ = QChar::highSurrogate(codePoint);
                *out++ = QChar::lowSurrogate(codePoint);
            } else {
                *out++ = static_cast<char16_t>(codePoint);
            }
            at += length;
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t *>(text.constData()));
    return text;
}

// Whether a string value reads as `name`.
template <std::size_t N> bool stringIs(const RawString &raw, const char (&name)[N])
{
    if (!raw.escaped && raw.ascii)
        return bytesAre(raw.bytes(), name);
    return decodeString(raw) == QLatin1StringView(name, N - 1);
}

// Whether a key is `name`. QJsonObject compares keys without escapes byte for byte, so unlike a
// value, a key keeps a leading byte-order mark.
template <std::size_t N> bool keyIs(const RawString &raw, const char (&name)[N])
{
    if (!raw.escaped)
        return bytesAre(raw.bytes(), name);
    return decodeString(raw) == QLatin1StringView(name, N - 1);
}

// The last value that a key of interest had in its object.
struct Member {
    enum class Is { absent, string, object, other };
    Is is = Is::absent;
    RawString string;
};

// Checks that a line is exactly one JSON object, as QJsonDocument::fromJson would accept it, and
// notes on the way the members an event is made of.
class EventReader {
public:
    EventReader(const char *begin, const char *end) : m_begin(begin), m_at(begin), m_end(end) {}

    bool readDocument();

    Member type;
    Member delta;
    Member error;
    // Of the last "error" when that is an object.
    Member message;
    Member code;

private:
    // Whose members are of interest: the event's, its error object's, or nobody's.
    enum class Scope { event, error, other };

    bool skipSpace();
    bool readObject(Scope scope, int depth);
    bool readArray(int depth);
    bool readValue(int depth, Member *member);
    bool readString(RawString &raw);
    bool readNumber();
    bool readWord(QByteArrayView word);
    Member *memberFor(Scope scope, const RawString &key);

    const char *const m_begin;
    const char *m_at;
    const char *const m_end;
};

bool EventReader::readDocument()
{
    // QJsonDocument skips a byte-order mark only when something follows it.
    if (m_end - m_at > 3 && bytesAre(QByteArrayView(m_at, 3), "\xEF\xBB\xBF"))
        m_at += 3;
    if (!skipSpace() || *m_at != '{')
        return false;
    ++m_at;
    if (!readObject(Scope::event, 1))
        return false;
    skipSpace();
    return m_at == m_end;
}

// Skips JSON whitespace; false at the end of the line.
bool EventReader::skipSpace()
{
    while (m_at != m_end && isSpace(*m_at))
        ++m_at;
    return m_at != m_end;
}

// After the '{' of an object at nesting level `depth`.
bool EventReader::readObject(Scope scope, int depth)
{
    if (depth > kMaxDepth || !skipSpace())
        return false;
    if (*m_at == '}') {
        ++m_at;
        return true;
    }
    while (true) {
        if (*m_at != '"')
            return false;
        ++m_at;
        RawString key;
        if (!readString(key) || !skipSpace() || *m_at != ':')
            return false;
        ++m_at;
        if (!skipSpace() || !readValue(depth, memberFor(scope, key)) || !skipSpace())
            return false;
        const char next = *m_at++;
        if (next == '}')
            return true;
        if (next != ',' || !skipSpace())
            return false;
    }
}

// After the '[' of an array at nesting level `depth`.
bool EventReader::readArray(int depth)
{
    if (depth > kMaxDepth || !skipSpace())
        return false;
    if (*m_at == ']') {
        ++m_at;
        return true;
    }
    while (true) {
        if (!readValue(depth, nullptr) || !skipSpace())
            return false;
        const char next = *m_at++;
        if (next == ']')
            return true;
        if (next != ',' || !skipSpace())
            return false;
    }
}

// A value inside a container at level `depth`, starting at a non-space byte; noted in `member`
// when its key is of interest.
bool EventReader::readValue(int depth, Member *member)
{
    Member::Is is = Member::Is::other;
    RawString string;
    bool ok;
    switch (*m_at) {
    case '"':
        ++m_at;
        ok = readString(string);
        is = Member::Is::string;
        break;
    case '{':
        ++m_at;
        if (member == &error) {
            // Only the last "error" counts: its members start afresh.
            message = Member();
            code = Member();
            ok = readObject(Scope::error, depth + 1);
        } else {
            ok = readObject(Scope::other, depth + 1);
        }
        is = Member::Is::object;
        break;
    case '[':
        ++m_at;
        ok = readArray(depth + 1);
        break;
    case 't':
        ok = readWord("true");
        break;
    case 'f':
        ok = readWord("false");
        break;
    case 'n':
        ok = readWord("null");
        break;
    default:
        ok = readNumber();
        break;
    }
    if (ok && member != nullptr) {
        member->is = is;
        member->string = string;
    }
    return ok;
}

// After the opening quote; checks escapes and UTF-8 up to the closing quote, and steps past it.
bool EventReader::readString(RawString &raw)
{
    const char *at = m_at;
    raw.begin = at;
    while (true) {
        // Control characters count as plain: QJsonDocument takes them as they are.
        at += plainRun<true>(m_begin, at, m_end);
        if (at == m_end)
            return false;
        if (*at == '"') {
            raw.end = at;
            m_at = at + 1;
            return true;
        }
        int length;
        if (*at == '\\') {
            raw.escaped = true;
            length = escapeLength(at, m_end);
        } else {
            raw.ascii = false;
            length = utf8SequenceLength(reinterpret_cast<const unsigned char *>(at),
                                        reinterpret_cast<const unsigned char *>(m_end));
        }
        if (length == 0)
            return false;
        at += length;
    }
}

// The number grammar QJsonDocument scans (laxer than JSON's: "1.", ".5" and "-.5" pass), and
// then its test: the text must convert to a finite double that is not an underflow.
bool EventReader::readNumber()
{
    const char *start = m_at;
    bool plainInteger = true;
    if (*m_at == '-')
        ++m_at;
    const char *digits = m_at;
    if (m_at != m_end && *m_at == '0') {
        ++m_at;
    } else {
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }
    const qsizetype integerDigits = m_at - digits;
    if (m_at != m_end && *m_at == '.') {
        plainInteger = false;
        ++m_at;
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        plainInteger = false;
        ++m_at;
        if (m_at != m_end && (*m_at == '-' || *m_at == '+'))
            ++m_at;
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }
    if (m_at == m_end)
        return false;
    // Up to 18 digits always make a 64-bit integer; anything else gets the same test as there.
    if (plainInteger && integerDigits >= 1 && integerDigits <= 18)
        return true;
    bool converted = false;
    static_cast<void>(QByteArray::fromRawData(start, m_at - start).toDouble(&converted));
    return converted;
}

// At the first letter of true, false or null.
bool EventReader::readWord(QByteArrayView word)
{
    if (!QByteArrayView(m_at, m_end).startsWith(word))
        return false;
    m_at += word.size();
    return true;
}

Member *EventReader::memberFor(Scope scope, const RawString &key)
{
    switch (scope) {
    case Scope::event:
        if (keyIs(key, "type"))
            return &type;
        if (keyIs(key, "delta"))
            return &delta;
        if (keyIs(key, "error"))
            return &error;
        return nullptr;
    case Scope::error:
        if (keyIs(key, "message"))
            return &message;
        if (keyIs(key, "code"))
            return &code;
        return nullptr;
    case Scope::other:
        return nullptr;
    }
    return nullptr;
}

} // namespace

StreamEvent parseStreamEvent(QByteArrayView line)
{
    if (!bytesAre(line.first(std::min<qsizetype>(line.size(), 6)), "data: "))
        return {};
    EventReader reader(line.data() + 6, line.data() + line.size());
    if (!reader.readDocument())
        return {};
    if (reader.error.is == Member::Is::object && reader.message.is == Member::Is::string) {
        StreamEvent event{StreamEvent::Kind::error, decodeString(reader.message.string)};
        if (reader.code.is == Member::Is::string)
            event.code = decodeString(reader.code.string);
        return event;
    }
    if (reader.type.is != Member::Is::string)
        return {};
    if (stringIs(reader.type.string, "response.output_text.delta")) {
        if (reader.delta.is == Member::Is::string)
            return {StreamEvent::Kind::delta, decodeString(reader.delta.string)};
        return {};
    }
    if (stringIs(reader.type.string, "response.completed"))
        return {StreamEvent::Kind::completed, {}};
    return {};
}

} // namespace quillmere::backend
