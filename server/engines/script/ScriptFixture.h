#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillmere::server {

struct ScriptStep {
    enum class Kind {
        status, // answer with `status` and `bytes` as the body, no stream
        sleep,  // pause for `duration`
        hang,   // send nothing more until the server stops
        output, // write `bytes` (an event or a raw line) `repeat` times
        drop,   // close the connection without ending the stream
    };
    explicit ScriptStep(Kind stepKind) : kind(stepKind) {}

    Kind kind;
    int status = 0;
    std::string bytes;
    std::chrono::milliseconds duration{0};
    int repeat = 1;
};

// A scripted answer for the `script` engine. Line format (one directive per line):
//   # comment                 blank lines and lines starting with # are ignored
//   [ACTION]                  the following lines answer requests with this action code; "[*]" (and the
//                             lines before any section) answer every other request
//   status CODE [BODY]        answer with this status and body instead of a stream (before any output)
//   sleep MS                  pause; before the first output this delays the status line too
//   hang                      send nothing more until the server stops (before any output: no first byte)
//   delta TEXT                a "response.output_text.delta" event
//   completed                 a "response.completed" event
//   error MESSAGE             an event with an "error" object carrying the message
//   event JSON                any JSON object as an event
//   raw LINE                  a line written as it stands, e.g. "raw data: [DONE]" or "raw : comment"
//   repeat N DIRECTIVE        an output directive (delta, completed, error, event, raw) N times
//   drop                      close the connection mid-stream
//   next                      what follows answers the section's next request; the last answer repeats
// TEXT, MESSAGE and LINE are the rest of the line after one space; "\n", "\t" and "\\" are escapes.
class ScriptFixture {
public:
    // The fixture, or an error message naming the line.
    [[nodiscard]] static std::variant<ScriptFixture, QString> parse(const QString &text);
    [[nodiscard]] static std::variant<ScriptFixture, QString> load(const QString &path);

    // The section that answers requests with this action ("*" for all others).
    [[nodiscard]] QString sectionFor(const std::optional<QString> &action) const;
    // The steps of that section's answer to its request number `index` (from 0).
    [[nodiscard]] const std::vector<ScriptStep> &stepsFor(const QString &section, std::size_t index) const;
    [[nodiscard]] const std::vector<ScriptStep> &stepsFor(const std::optional<QString> &action) const
    {
        return stepsFor(sectionFor(action), 0);
    }

private:
    // Each section: its successive answers.
    QHash<QString, std::vector<std::vector<ScriptStep>>> m_sections;
};

} // namespace quillmere::server
