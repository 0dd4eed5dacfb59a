/*
 * Checks the two things typed while signing in. An e-mail address is judged on grapheme clusters,
 * so a letter with a combining accent counts as one character. A one-time code is stripped of
 * white space and "-" and must then be six numeric code points.
 */
#include "SignInInput.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

// The user-perceived characters (grapheme clusters) of a text.
QStringList graphemes(const QString &text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // toNextBoundary returns -1 once it passes the last boundary. Each step cuts the text from the
    // previous boundary to this one, so "e" plus a combining acute accent followed by "x" gives
    // two clusters, the first two QChars long.
    while (finder.toNextBoundary() != -1) {
        clusters.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return clusters;
}

bool isNumeric(uint c)
{
    // The whole code point is tested, so a numeric character outside the Basic Multilingual Plane
    // counts, though QString stores it as two QChars.
    return QChar::isNumber(char32_t(c));
}

} // namespace

bool isPlausibleEmail(const QString &text)
{
    const QStringList characters = graphemes(text);
    if (characters.size() < 5 || characters.size() > 254)
        return false;
    // A cluster equals "@" only when it is the bare character. An "@" carrying a combining mark is
    // not the separator.
    const auto at = std::find(characters.cbegin(), characters.cend(), "@"_L1);
    if (at == characters.cbegin() || at == characters.cend() ||
        std::find(at + 1, characters.cend(), "@"_L1) != characters.cend())
        return false;
    // The dot may come anywhere after "@", even right after it. "a@.bc" has five clusters and
    // passes.
    return std::find(at + 1, characters.cend(), "."_L1) != characters.cend();
}

std::optional<QString> cleanedCode(const QString &typed)
{
    QString code;
    for (const QChar c : typed) {
        if (!c.isSpace() && c != u'-')
            code += c;
    }
    // toUcs4 counts code points, not QChars, so a surrogate pair counts once toward the six.
    const QList<uint> characters = code.toUcs4();
    // "12-34 56" becomes "123456" and is returned. Other numeric scripts pass too and are returned
    // as typed, not turned into ASCII digits.
    if (characters.size() != 6 || !std::all_of(characters.cbegin(), characters.cend(), isNumeric))
        return std::nullopt;
    return code;
}

} // namespace quillmere::account
