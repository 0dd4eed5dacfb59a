/*
 * Turns the text of a script fixture into sections of answers, where each answer is a list of
 * steps, reading one directive per line. parse walks the lines and tracks the current section and
 * its last answer. It hands each directive to parseDirective, which uses outputBytes and unescape
 * to turn output directives into their final bytes, so the engine only has to write them. Order
 * rules are checked as each step is appended: nothing may follow status, and status must come
 * before any output or drop. stepsFor later picks an answer by section and request number.
 */
#include "ScriptFixture.h"

#include "rewrite/SseEvents.h"

#include <QFile>
#include <QJsonDocument>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// Key of the section that answers requests whose action has no section of its own; it also
// collects the lines written before any section header.
const QString kDefaultSection = u"*"_s;

std::optional<QString> unescape(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            result.append(text[i]);
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'n':
            result.append(u'\n');
            break;
        case u't':
            result.append(u'\t');
            break;
        case u'\\':
            result.append(u'\\');
            break;
        default:
            return std::nullopt;
        }
    }
    return result;
}

// toInt fails on empty or non-numeric text, so a missing argument is refused here too; both bounds
// are inclusive.
std::optional<int> parseNumber(QStringView text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// One output directive as framed bytes, or an error message.
std::variant<std::string, QString> outputBytes(QStringView word, QStringView argument)
{
    // completed and event use their argument as written; delta, error and raw pass theirs through
    // unescape first.
    if (word == "completed"_L1)
        return argument.isEmpty() ? std::variant<std::string, QString>(sse::completed())
                                  : u"\"completed\" takes no argument"_s;
    if (word == "event"_L1) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(argument.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return u"\"event\" needs a JSON object"_s;
        // The object is written again in compact form, so the event's JSON stays on one line
        // whatever spacing the fixture used.
        return sse::event(document.toJson(QJsonDocument::Compact));
    }
    if (word != "delta"_L1 && word != "error"_L1 && word != "raw"_L1)
        return u"unknown directive \"%1\""_s.arg(word);
    const std::optional<QString> text = unescape(argument);
    if (!text)
        return u"bad escape (use \\n, \\t or \\\\)"_s;
    if (word == "delta"_L1)
        return sse::delta(*text);
    if (word == "error"_L1)
        return sse::error(*text);
    // Only raw is refused when its text is empty; an empty delta or error is still sent. A raw
    // line gets a line break appended and no other framing.
    if (text->isEmpty())
        return u"\"raw\" needs a line"_s;
    return text->toStdString() + "\n";
}

// The step for one directive line, or an error message.
std::variant<ScriptStep, QString> parseDirective(QStringView line)
{
    const qsizetype space = line.indexOf(u' ');
    const QStringView word = space < 0 ? line : line.left(space);
    // With no space the argument is an empty view, which is what the directives that take no
    // argument check for.
    const QStringView argument = space < 0 ? QStringView() : line.mid(space + 1);

    if (word == "status"_L1) {
        // The body is everything after the first space that follows the code, kept as written
        // without unescaping. Example: "404 not here" gives code 404 and body "not here".
        const qsizetype bodyStart = argument.indexOf(u' ');
        const std::optional<int> code = parseNumber(bodyStart < 0 ? argument : argument.left(bodyStart), 100, 599);
        if (!code)
            return u"\"status\" needs a code from 100 to 599"_s;
        ScriptStep step{ScriptStep::Kind::status};
        step.status = *code;
        if (bodyStart >= 0)
            step.bytes = argument.mid(bodyStart + 1).toUtf8().toStdString();
        return step;
    }
    if (word == "sleep"_L1) {
        const std::optional<int> milliseconds = parseNumber(argument, 0, 3'600'000);
        if (!milliseconds)
            return u"\"sleep\" needs milliseconds from 0 to 3600000"_s;
        ScriptStep step{ScriptStep::Kind::sleep};
        step.duration = std::chrono::milliseconds(*milliseconds);
        return step;
    }
    if (word == "hang"_L1 || word == "drop"_L1) {
        if (!argument.isEmpty())
            return u"\"%1\" takes no argument"_s.arg(word);
        return ScriptStep{word == "hang"_L1 ? ScriptStep::Kind::hang : ScriptStep::Kind::drop};
    }
    int repeat = 1;
    QStringView outputWord = word;
    QStringView outputArgument = argument;
    // Example: "repeat 3 delta hi" splits into 3, delta and hi. After the count is checked, the
    // text after "3 " is split again into the word delta and the argument hi, so spaces inside the
    // argument survive. A count with nothing after it fails the size check.
    if (word == "repeat"_L1) {
        const QList<QStringView> parts = argument.split(u' ');
        const std::optional<int> count = parts.isEmpty() ? std::nullopt : parseNumber(parts.first(), 1, 10'000'000);
        if (!count || parts.size() < 2)
            return u"\"repeat\" needs a count and an output directive"_s;
        repeat = *count;
        const QStringView rest = argument.mid(parts.first().size() + 1);
        const qsizetype restSpace = rest.indexOf(u' ');
        outputWord = restSpace < 0 ? rest : rest.left(restSpace);
        outputArgument = restSpace < 0 ? QStringView() : rest.mid(restSpace + 1);
    }
    auto bytes = outputBytes(outputWord, outputArgument);
    if (auto *error = std::get_if<QString>(&bytes))
        return *error;
    ScriptStep step{ScriptStep::Kind::output};
    step.bytes = std::move(std::get<std::string>(bytes));
    step.repeat = repeat;
    return step;
}

} // namespace

std::variant<ScriptFixture, QString> ScriptFixture::parse(const QString &text)
{
    ScriptFixture fixture;
    QString section = kDefaultSection;
    // The default section starts with one empty answer, so lines before any header have an answer
    // to go into.
    fixture.m_sections[section].emplace_back();
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QStringView line = lines.at(index);
        // Drops the carriage return of CRLF files before trimming and matching.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Line numbers in messages count from 1.
        const auto fail = [index](const QString &message) { return u"line %1: %2"_s.arg(index + 1).arg(message); };
        if (trimmed.startsWith(u'[')) {
            // At least one character is needed between the brackets, so [] is refused.
            if (!trimmed.endsWith(u']') || trimmed.size() < 3)
                return fail(u"a section is written [ACTION] or [*]"_s);
            section = trimmed.mid(1, trimmed.size() - 2).toString();
            auto &answers = fixture.m_sections[section];
            // A section that already holds steps, or more than one answer, counts as a repeat. A
            // lone empty answer is allowed, so [*] may open the file but is refused after
            // directives written before any header.
            if (answers.size() > 1 || (answers.size() == 1 && !answers.front().empty()))
                return fail(u"section [%1] appears twice"_s.arg(section));
            if (answers.empty())
                answers.emplace_back();
            continue;
        }
        if (trimmed == "next"_L1) {
            fixture.m_sections[section].emplace_back();
            continue;
        }
        // Only leading blanks are stripped; trailing ones stay, so a trailing space in a delta or
        // raw text reaches the output. The line is known to be non-blank here.
        while (line.front().isSpace())
            line = line.mid(1);
        auto step = parseDirective(line);
        if (auto *error = std::get_if<QString>(&step))
            return fail(*error);
        std::vector<ScriptStep> &steps = fixture.m_sections[section].back();
        // drop counts like output here, so a status after either is refused.
        const bool afterOutput = std::any_of(steps.begin(), steps.end(), [](const ScriptStep &earlier) {
            return earlier.kind == ScriptStep::Kind::output || earlier.kind == ScriptStep::Kind::drop;
        });
        // status ends an answer: any later directive in the same answer fails, including sleep,
        // while next starts a fresh answer.
        if (!steps.empty() && steps.back().kind == ScriptStep::Kind::status)
            return fail(u"nothing may follow \"status\""_s);
        if (std::get<ScriptStep>(step).kind == ScriptStep::Kind::status && afterOutput)
            return fail(u"\"status\" must come before any output"_s);
        steps.push_back(std::move(std::get<ScriptStep>(step)));
    }
    return fixture;
}

// The file is read whole as UTF-8, and parse errors get the path in front, as "path: line N:
// message".
std::variant<ScriptFixture, QString> ScriptFixture::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"cannot read %1: %2"_s.arg(path, file.errorString());
    auto parsed = parse(QString::fromUtf8(file.readAll()));
    if (auto *error = std::get_if<QString>(&parsed))
        return path + u": "_s + *error;
    return parsed;
}

QString ScriptFixture::sectionFor(const std::optional<QString> &action) const
{
    // An absent action, or one without a section of its own, falls back to [*].
    return action && m_sections.contains(*action) ? *action : kDefaultSection;
}

const std::vector<ScriptStep> &ScriptFixture::stepsFor(const QString &section, std::size_t index) const
{
    const auto &answers = *m_sections.constFind(section);
    // Request numbers past the last answer get the last answer: with two answers, index 5 reads
    // answers[1].
    return answers[std::min(index, answers.size() - 1)];
}

} // namespace quillmere::server
