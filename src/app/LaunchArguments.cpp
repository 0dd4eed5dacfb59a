/*
 * Parses the command line into exactly one of three results: arguments to start with, text to
 * print, or a usage error with the usage text. The parser's own help and version handling are not
 * used; this file supplies both texts.
 */
#include "LaunchArguments.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace quillmere::app {

namespace {
const QString kUsage = uR"(Usage: quillmere [--background] [LINK...]

Starts Quillmere in the system tray and opens its window; when Quillmere is already running, that
copy opens its window, or the links, instead.

  --background   start in the tray without opening the window (as at login)
  LINK           a quillmere: link to open, e.g. a sign-in link
  -h, --help     show this help
  --version      show the version
)"_s;
} // namespace

std::variant<LaunchArguments, LaunchInformation, LaunchUsageError> parseLaunchArguments(const QStringList &arguments,
                                                                                        const QString &version)
{
    QCommandLineParser parser;
    const QCommandLineOption background(u"background"_s);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption versionOption(u"version"_s);
    // Not const, because setFlags changes it before it is added.
    QCommandLineOption keepClipboard(u"keep-clipboard"_s);
    keepClipboard.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({background, help, versionOption, keepClipboard});
    // parse, unlike process, neither prints nor exits. An unknown option such as "--foo" comes
    // back as the parser's error text.
    if (!parser.parse(arguments))
        return LaunchUsageError{parser.errorText(), kUsage};
    // Help is checked before the version, and both before any links. "quillmere --help --version"
    // prints only the usage.
    if (parser.isSet(help))
        return LaunchInformation{kUsage};
    if (parser.isSet(versionOption))
        return LaunchInformation{u"Quillmere %1\n"_s.arg(version)};
    // Positional arguments become the links unchecked. Any text, not only quillmere: links, is
    // passed on as given.
    return LaunchArguments{parser.isSet(background), parser.positionalArguments(), parser.isSet(keepClipboard)};
}

} // namespace quillmere::app
