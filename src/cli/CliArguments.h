#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

namespace quillmere::cli {

enum class Command {
    rewrite,
    transcribe,
    login,
    logout,
    whoami,
    selection,
    insert,
    panel,         // asks the running application
    dictate,       // asks the running application
    keepClipboard, // internal: serves a clipboard after the command that wrote it has ended
};

// Which way `selection` may read the selection: every way in the panel's order, or one.
enum class SelectionPath { any, accessibility, primary, copy };

// A command line understood.
struct Invocation {
    Command command = Command::rewrite;
    std::optional<QUrl> backend;

    // rewrite: exactly one of the three, and the text when given as an argument (insert: the text)
    std::optional<QString> tool;
    std::optional<QString> action;
    std::optional<QString> instruction;
    std::optional<QString> text;

    SelectionPath via = SelectionPath::any; // selection
    QString file;                           // transcribe
    QString email;                          // login
};

// Help was asked for: print it and succeed.
struct HelpRequest {
    QString text;
};

// The command line is wrong: say why, show the usage, exit 2.
struct UsageError {
    QString message;
    QString usage;
};

using ParsedArguments = std::variant<Invocation, HelpRequest, UsageError>;

// arguments as QCoreApplication::arguments() gives them, the program name first.
[[nodiscard]] ParsedArguments parseArguments(const QStringList &arguments);

} // namespace quillmere::cli
