/*
 * Adds an emoji after words that appear in a fixed lookup table, which is built once on first use.
 * emojify walks the text and copies every character through unchanged; after each word it asks
 * emojiFor, which tries the lowercased word and several forms with a suffix removed. Each emoji is
 * added only the first time a word earns it, tracked in a set. A text that earns no emoji at all
 * is returned trimmed, with one sparkle appended.
 */
#include "Emojifier.h"

#include <QHash>
#include <QSet>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

const QHash<QString, QString> &emojiByWord()
{
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe.
    static const QHash<QString, QString> table = [] {
        // Keys are exact lowercase words, and several keys share one emoji; lowercasing and
        // stripping suffixes happen in emojiFor, not here.
        const std::pair<const char *, const char *> rows[] = {
            {"love", "❤️"},
            {"heart", "❤️"},
            {"happy", "😊"},
            {"glad", "😊"},
            {"smile", "😊"},
            {"laugh", "😂"},
            {"funny", "😂"},
            {"sad", "😢"},
            {"sorry", "🙏"},
            {"thanks", "🙏"},
            {"thank", "🙏"},
            {"please", "🙏"},
            {"congratulations", "🎉"},
            {"congrats", "🎉"},
            {"party", "🎉"},
            {"celebrate", "🎉"},
            {"birthday", "🎂"},
            {"cake", "🎂"},
            {"gift", "🎁"},
            {"coffee", "☕"},
            {"tea", "🍵"},
            {"pizza", "🍕"},
            {"burger", "🍔"},
            {"beer", "🍺"},
            {"wine", "🍷"},
            {"food", "🍽️"},
            {"lunch", "🍽️"},
            {"dinner", "🍽️"},
            {"breakfast", "🥐"},
            {"apple", "🍎"},
            {"cat", "🐱"},
            {"dog", "🐶"},
            {"sun", "☀️"},
            {"sunny", "☀️"},
            {"rain", "🌧️"},
            {"snow", "❄️"},
            {"hot", "🔥"},
            {"fire", "🔥"},
            {"cold", "🥶"},
            {"star", "⭐"},
            {"music", "🎵"},
            {"song", "🎵"},
            {"book", "📚"},
            {"read", "📖"},
            {"study", "📚"},
            {"school", "🏫"},
            {"work", "💼"},
            {"job", "💼"},
            {"office", "🏢"},
            {"meeting", "📅"},
            {"calendar", "📅"},
            {"time", "⏰"},
            {"deadline", "⏰"},
            {"money", "💰"},
            {"pay", "💳"},
            {"idea", "💡"},
            {"think", "🤔"},
            {"question", "❓"},
            {"phone", "📱"},
            {"call", "📞"},
            {"email", "📧"},
            {"mail", "📧"},
            {"computer", "💻"},
            {"code", "💻"},
            {"bug", "🐛"},
            {"home", "🏠"},
            {"house", "🏠"},
            {"car", "🚗"},
            {"travel", "✈️"},
            {"flight", "✈️"},
            {"trip", "🧳"},
            {"beach", "🏖️"},
            {"world", "🌍"},
            {"goal", "🎯"},
            {"win", "🏆"},
            {"success", "🏆"},
            {"great", "👍"},
            {"good", "👍"},
            {"ok", "👌"},
            {"done", "✅"},
            {"yes", "✅"},
            {"warning", "⚠️"},
            {"fast", "⚡"},
            {"quick", "⚡"},
            {"rocket", "🚀"},
            {"launch", "🚀"},
            {"start", "🚀"},
            {"team", "🤝"},
            {"together", "🤝"},
            {"friend", "🤗"},
            {"family", "👨‍👩‍👧"},
            {"baby", "👶"},
            {"sleep", "😴"},
            {"tired", "😴"},
            {"sick", "🤒"},
            {"run", "🏃"},
            {"sport", "⚽"},
            {"game", "🎮"},
            {"photo", "📷"},
            {"movie", "🎬"},
            {"flower", "🌸"},
            {"tree", "🌳"},
            {"plant", "🌱"},
            {"weekend", "🥳"},
            {"holiday", "🌴"},
            {"vacation", "🌴"},
            {"night", "🌙"},
            {"morning", "🌅"},
            {"hello", "👋"},
            {"hi", "👋"},
            {"bye", "👋"},
            {"welcome", "🤗"},
            {"wow", "🤩"},
            {"amazing", "🤩"},
            {"awesome", "🤩"},
            {"cool", "😎"},
            {"angry", "😠"},
            {"surprise", "😮"},
            {"news", "📰"},
            {"write", "✍️"},
            {"note", "📝"},
            {"list", "📝"},
            {"plan", "🗺️"},
            {"shop", "🛒"},
            {"shopping", "🛒"},
            {"buy", "🛒"},
            {"cook", "🍳"},
        };
        QHash<QString, QString> map;
        for (const auto &[word, emoji] : rows)
            map.insert(QString::fromUtf8(word), QString::fromUtf8(emoji));
        return map;
    }();
    return table;
}

// The emoji for a word or for its simple singular/stem.
QString emojiFor(const QString &word)
{
    const QString lower = word.toLower();
    // Candidates are tried in order: the whole word, then the word without "s", "es", "ing" and
    // "ed"; the first hit wins. Example: "cakes" misses, then "cake" gives 🎂; "called" reaches
    // "call" and gives 📞. A suffix the word lacks yields an empty candidate.
    for (const QString &candidate : {lower, lower.endsWith(u's') ? lower.chopped(1) : QString(),
                                     lower.endsWith("es"_L1) ? lower.chopped(2) : QString(),
                                     lower.endsWith("ing"_L1) ? lower.chopped(3) : QString(),
                                     lower.endsWith("ed"_L1) ? lower.chopped(2) : QString()}) {
        // This skips empty candidates and one-letter stems; for example, "is" without its "s"
        // would be "i".
        if (candidate.size() > 1) {
            if (const auto it = emojiByWord().constFind(candidate); it != emojiByWord().constEnd())
                return *it;
        }
    }
    return {};
}

} // namespace

QString Emojifier::emojify(const QString &text)
{
    QString result;
    QSet<QString> used;
    qsizetype i = 0;
    while (i < text.size()) {
        // Characters outside words, including digits and punctuation, are copied one at a time.
        if (!text[i].isLetter()) {
            result.append(text[i++]);
            continue;
        }
        const qsizetype start = i;
        // An apostrophe after the first letter stays inside the word, so "don't" is looked up
        // whole and not split in two.
        while (i < text.size() && (text[i].isLetter() || text[i] == u'\''))
            ++i;
        const QString word = text.mid(start, i - start);
        result.append(word);
        const QString emoji = emojiFor(word);
        if (!emoji.isEmpty() && !used.contains(emoji)) {
            used.insert(emoji);
            // The emoji goes right after the word, before any punctuation that follows: "pizza!"
            // becomes "pizza 🍕!".
            result.append(u' ' + emoji);
        }
    }
    // An empty set means result is the same as text; text that is empty or only whitespace is
    // returned unchanged.
    if (used.isEmpty() && !text.trimmed().isEmpty())
        result = text.trimmed() + u" ✨"_s;
    return result;
}

} // namespace quillmere::server
