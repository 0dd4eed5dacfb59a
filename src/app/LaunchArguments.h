#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace quillmere::app {

// How the application was started: `quillmere [--background] [LINK…]`.
struct LaunchArguments {
    // Started at login (the autostart entry passes --background): into the tray, no window.
    bool background = false;
    // quillmere: links to open, as given (the desktop passes one for a link the user clicked).
    QStringList links;
    // Not for users (--keep-clipboard, left out of the help): a copy that an ending Quillmere
    // started to serve what it had on the clipboard, read from standard input.
    bool keepClipboard = false;
};

// Help or the version was asked for: print it and succeed.
struct LaunchInformation {
    QString text;
};

// The command line is wrong: print the message and the usage, exit 2.
struct LaunchUsageError {
    QString message;
    QString usage;
};

// arguments as QCoreApplication::arguments() gives them, the program first.
[[nodiscard]] std::variant<LaunchArguments, LaunchInformation, LaunchUsageError>
parseLaunchArguments(const QStringList &arguments, const QString &version);

} // namespace quillmere::app
