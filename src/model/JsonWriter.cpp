/*
 * Writes compact JSON text straight into a byte buffer. Calls must nest correctly; nothing is
 * checked. The one flag m_needsComma carries separator state between calls. It is set after each
 * finished value or closed container, and cleared after an opening bracket or a key, so an item
 * gets a comma only when a sibling precedes it. Strings pass through appendEscaped.
 */
#include "JsonWriter.h"

#include <algorithm>

namespace quillmere::model {

void JsonWriter::open(char bracket)
{
    // Emitting any pending comma first lets a nested container follow a sibling, e.g. [1,{...}].
    separate();
    m_out.append(bracket);
    // Cleared so the first element inside gets no comma.
    m_needsComma = false;
}

void JsonWriter::close(char bracket)
{
    m_out.append(bracket);
    // A closed container counts as a finished value of its parent.
    m_needsComma = true;
}

void JsonWriter::separate()
{
    if (m_needsComma)
        m_out.append(',');
}

void JsonWriter::key(QLatin1StringView name)
{
    separate();
    // The name is written verbatim, so it must need no escaping. After a value, key("id") writes
    // ,"id":.
    m_out.append('"').append(name.data(), name.size()).append("\":", 2);
    // Cleared so the value after the colon gets no comma.
    m_needsComma = false;
}

void JsonWriter::value(const QString &text)
{
    separate();
    appendEscaped(text);
    m_needsComma = true;
}

void JsonWriter::value(const QUuid &uuid)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    separate();
    // RFC 4122 form is 16 bytes: 32 hex digits, 4 dashes and 2 quotes fill the 38 chars of text
    // exactly.
    const QByteArray bytes = uuid.toRfc4122();
    char text[38];
    qsizetype at = 0;
    text[at++] = '"';
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[at++] = '-';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // High nibble first, e.g. byte 0xE6 gives "E6".
        text[at++] = kHex[byte >> 4];
        text[at++] = kHex[byte & 0xF];
    }
    text[at++] = '"';
    m_out.append(text, at);
    m_needsComma = true;
}

void JsonWriter::value(qint64 number)
{
    separate();
    m_out.append(QByteArray::number(number));
    m_needsComma = true;
}

void JsonWriter::value(bool flag)
{
    separate();
    m_out.append(flag ? "true" : "false");
    m_needsComma = true;
}

void JsonWriter::value(const QStringList &texts)
{
    // Each string is escaped separately; an empty list writes [].
    beginArray();
    for (const QString &text : texts)
        value(text);
    endArray();
}

namespace {

bool needsEscape(char16_t unit)
{
    // Any surrogate is flagged here; the caller lets well-formed pairs through.
    return unit < 0x20 || unit == u'"' || unit == u'\\' || QChar::isSurrogate(unit);
}

} // namespace

// Lone surrogates are written as \u escapes so that every QString reads back unchanged;
// a UTF-8 conversion would replace them.
void JsonWriter::appendEscaped(const QString &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out.append('"');
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // Start of the run of units not yet written.
    qsizetype plainFrom = 0;
    // Most text is ASCII: copy it byte by byte, and convert only runs that are not.
    const auto flushPlain = [&](qsizetype end) {
        const qsizetype length = end - plainFrom;
        if (length <= 0)
            return;
        const char16_t *run = units + plainFrom;
        if (std::all_of(run, run + length, [](char16_t unit) { return unit < 0x80; })) {
            const qsizetype at = m_out.size();
            m_out.resize(at + length);
            std::transform(run, run + length, m_out.data() + at, [](char16_t unit) { return static_cast<char>(unit); });
        } else {
            // A run ends only before an escaped unit, and valid pairs are skipped whole, so toUtf8
            // never sees half a pair.
            m_out.append(QStringView(run, length).toUtf8());
        }
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (!needsEscape(unit))
            continue;
        // A high surrogate followed by a low one is kept in the run as a pair.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        flushPlain(i);
        // The escaped unit is consumed; the next run starts after it.
        plainFrom = i + 1;
        switch (unit) {
        case u'"':
            m_out.append("\\\"", 2);
            break;
        case u'\\':
            m_out.append("\\\\", 2);
            break;
        case u'\n':
            m_out.append("\\n", 2);
            break;
        case u'\r':
            m_out.append("\\r", 2);
            break;
        case u'\t':
            m_out.append("\\t", 2);
            break;
        default: {
            const char escape[] = {'\\',
                                   'u',
                                   kHex[(unit >> 12) & 0xF],
                                   kHex[(unit >> 8) & 0xF],
                                   kHex[(unit >> 4) & 0xF],
                                   kHex[unit & 0xF]};
            m_out.append(escape, sizeof escape);
        }
        }
    }
    // Writes the tail after the last escape. An empty string gives "".
    flushPlain(size);
    m_out.append('"');
}

} // namespace quillmere::model
