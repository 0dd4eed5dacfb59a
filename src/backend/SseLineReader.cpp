#include "SseLineReader.h"

namespace quillmere::backend {

namespace {
// A tail buffer this large is given back once its line is done rather than kept for the next one.
constexpr qsizetype kKeptTailCapacity = 64 * 1024;
} // namespace

bool SseLineReader::keepTail(const char *begin, const char *end)
{
    if (begin == end)
        return true;
    if (m_tail.size() + (end - begin) > m_maxLineLength)
        return false;
    m_tail.append(begin, end - begin);
    return true;
}

void SseLineReader::releaseTail()
{
    m_tail.clear();
    if (m_tail.capacity() > kKeptTailCapacity)
        m_tail.squeeze();
}

bool SseLineReader::endStream(bool overflowed)
{
    m_ended = true;
    m_overflowed = overflowed;
    m_tail.clear();
    m_tail.squeeze();
    return false;
}

} // namespace quillmere::backend
