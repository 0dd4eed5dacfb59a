/*
 * Turns the command line into one of three results: an Invocation, a help request, or a usage
 * error. The parser registers every option for every command; later checks reject options that
 * belong to another command. Commands are looked up in a table that pairs each name with its usage
 * text. That text is returned for the command's help and attached to every usage error found after
 * the command is known. Errors found before that carry the general overview.
 */
#include "CliArguments.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace quillmere::cli {

namespace {

// Shown for help without a command, and with errors found before a command is known.
const QString kOverview = uR"(Usage: quillmere-cli [--backend URL] COMMAND [ARGUMENTS]

Quillmere's writing tools and dictation from the terminal.

Commands:
  rewrite     run a writing tool on a text
  transcribe  turn a recording into text
  login       sign in with a code sent by e-mail
  logout      sign out
  whoami      show who is signed in
  selection   show the text selected in the focused application
  insert      replace the selection in the focused application
  panel       open the writing panel of the running Quillmere
  dictate     start or stop dictation in the running Quillmere

Options:
  --backend URL  the backend to use instead of the configured one
  -h, --help     show this help, or a command's help after the command
)"_s;

// Ties a Command to the name typed on the command line and to the usage text shown for its help
// and errors.
struct CommandHelp {
    Command command;
    QString name;
    QString usage;
};

// The commands users can type; findCommand searches this table in order.
const CommandHelp kCommands[] = {
    {Command::rewrite, u"rewrite"_s,
     uR"(Usage: quillmere-cli rewrite (--tool TITLE | --action CODE | --instruction TEXT) [TEXT]

Runs a writing tool on TEXT, or on standard input when TEXT is not given, and writes the
answer to standard output as it arrives.

  --tool TITLE         one of your tools, by its title (as the panel lists them)
  --action CODE        an action code, e.g. proofread or translate_de_dual
  --instruction TEXT   a free instruction, as "Ask AI" sends it

Exit status: 0 done, 1 the request failed, 2 wrong usage.
)"_s},
    {Command::transcribe, u"transcribe"_s, uR"(Usage: quillmere-cli transcribe FILE

Sends a recording (an .m4a file as Quillmere records) to the backend and prints the text.
Exit status: 0 done, 1 the transcription failed, 2 wrong usage or unreadable file.
)"_s},
    {Command::login, u"login"_s, uR"(Usage: quillmere-cli login EMAIL

Sends a sign-in code to EMAIL, asks for it on the terminal and signs in.
)"_s},
    {Command::logout, u"logout"_s, u"Usage: quillmere-cli logout\n\nSigns out on every device.\n"_s},
    {Command::whoami, u"whoami"_s,
     u"Usage: quillmere-cli whoami\n\nShows the signed-in account; exit status 1 when nobody is signed in.\n"_s},
    {Command::selection, u"selection"_s, uR"(Usage: quillmere-cli selection [--via accessibility|primary|copy]

Prints the text selected in the focused application, as the panel would capture it, and says
on standard error which way it was read:
  accessibility  the focused element's selection, through the accessibility bus
  copy           a copy shortcut sent to the application (your clipboard is put back); never
                 sent to terminals, Emacs or Vim
  primary        the text the application highlighted last (the X11 primary selection); used
                 only where neither way above works, such as xterm, and then it may be a
                 highlight the application no longer shows
Without --via the ways are tried in this order, and a focused element that says nothing is
selected is believed. With --via only that way is tried, and primary is read whoever holds it.

Browsers and Qt 6 applications answer through the accessibility bus only when it was switched
on before they started: Quillmere switches it on (the preference
enableApplicationAccessibility, on unless you turn it off), so restart such applications once.
Chromium also needs to be started with --force-renderer-accessibility.

Exit status: 0 text found, 1 nothing selected or no desktop, 2 wrong usage.
)"_s},
    {Command::insert, u"insert"_s, uR"(Usage: quillmere-cli insert [TEXT]

Replaces the selection in the focused application with TEXT (or standard input) through the
clipboard and a paste shortcut, as the panel's Insert does, and puts your clipboard back once
the application has taken the text. The text is left on the clipboard for you to paste, and
your earlier clipboard is not put back, when nothing is selected, when the application takes
no paste shortcut (Emacs, Vim, xterm), or when it did not take the paste. The clipboard stays
available after the command ends.

Exit status: 0 pasted, or nothing selected and the text left on the clipboard; 1 the paste did
not happen (the text is on the clipboard) or no desktop; 2 wrong usage.
)"_s},
    {Command::panel, u"panel"_s, uR"(Usage: quillmere-cli panel

Asks the running Quillmere to open the writing panel for the text selected in the focused
application, as its global shortcut (Super+W) does. Bind it to a key in your desktop's keyboard
settings where the desktop keeps Super+W for itself, or under Wayland.

Exit status: 0 asked, 1 Quillmere is not running and could not be started.
)"_s},
    {Command::dictate, u"dictate"_s, uR"(Usage: quillmere-cli dictate

Asks the running Quillmere to start dictating, or to stop and type what was said, as its global
shortcut (Super+D) does. Bind it to a key in your desktop's keyboard settings where the desktop
keeps Super+D for itself, or under Wayland.

Exit status: 0 asked, 1 Quillmere is not running and could not be started.
)"_s},
};

// Left out of kCommands but still found by findCommand. Its usage is empty, so "keep-clipboard
// --help" yields a help request with empty text.
const CommandHelp kKeepClipboard{Command::keepClipboard, u"keep-clipboard"_s, {}};

// Exact, case-sensitive match on the name; returns nullptr for any unknown name.
const CommandHelp *findCommand(const QString &name)
{
    for (const CommandHelp &help : kCommands) {
        if (help.name == name)
            return &help;
    }
    return name == kKeepClipboard.name ? &kKeepClipboard : nullptr;
}

} // namespace

ParsedArguments parseArguments(const QStringList &arguments)
{
    // Options not registered here make parse fail with the parser's own error text. Registered
    // options are accepted before or after the command name.
    QCommandLineParser parser;
    const QCommandLineOption help({u"h"_s, u"help"_s}, {});
    const QCommandLineOption backend(u"backend"_s, {}, u"URL"_s);
    const QCommandLineOption tool(u"tool"_s, {}, u"TITLE"_s);
    const QCommandLineOption action(u"action"_s, {}, u"CODE"_s);
    const QCommandLineOption instruction(u"instruction"_s, {}, u"TEXT"_s);
    const QCommandLineOption via(u"via"_s, {}, u"PATH"_s);
    parser.addOptions({help, backend, tool, action, instruction, via});
    if (!parser.parse(arguments))
        return UsageError{parser.errorText(), kOverview};

    QStringList positional = parser.positionalArguments();
    // A bare -h or --help shows the overview; no arguments at all are a usage error.
    if (positional.isEmpty())
        return parser.isSet(help) ? ParsedArguments(HelpRequest{kOverview})
                                  : ParsedArguments(UsageError{u"no command given"_s, kOverview});
    // The first positional argument is the command; the rest are its arguments.
    const QString commandName = positional.takeFirst();
    const CommandHelp *command = findCommand(commandName);
    if (command == nullptr)
        return UsageError{u"unknown command \"%1\""_s.arg(commandName), kOverview};
    // Help after a known command wins over every later check. For example, "rewrite --help"
    // without --tool still prints rewrite's usage.
    if (parser.isSet(help))
        return HelpRequest{command->usage};
    const auto usageError = [command](const QString &message) { return UsageError{message, command->usage}; };

    // optionNames lists one entry per occurrence, so "--tool a --tool b" lists tool twice and is
    // rejected. -h and --help are different names, so giving both passes this check.
    for (const QString &name : parser.optionNames()) {
        if (parser.optionNames().count(name) > 1)
            return usageError(u"--%1 is given more than once"_s.arg(name));
    }

    Invocation invocation;
    invocation.command = command->command;
    // The URL is parsed in strict mode and kept as given.
    if (parser.isSet(backend))
        invocation.backend = QUrl(parser.value(backend), QUrl::StrictMode);
    // Rejects the rewrite options on any other command before the per-command checks run.
    const bool toolOptions = parser.isSet(tool) || parser.isSet(action) || parser.isSet(instruction);
    if (command->command != Command::rewrite && toolOptions)
        return usageError(u"--tool, --action and --instruction belong to the rewrite command"_s);
    if (command->command != Command::selection && parser.isSet(via))
        return usageError(u"--via belongs to the selection command"_s);

    switch (command->command) {
    case Command::rewrite: {
        // Counts how many of the three options are set. For example, --tool plus --action gives 2
        // and is rejected, and none gives 0.
        const int chosen = int(parser.isSet(tool)) + int(parser.isSet(action)) + int(parser.isSet(instruction));
        if (chosen != 1)
            return usageError(u"give exactly one of --tool, --action or --instruction"_s);
        // At most one text argument. When none is given, text stays unset.
        if (positional.size() > 1)
            return usageError(u"give the text as one argument (quote it), or on standard input"_s);
        // Exactly one of these three branches runs, as checked above.
        if (parser.isSet(tool))
            invocation.tool = parser.value(tool);
        if (parser.isSet(action))
            invocation.action = parser.value(action);
        if (parser.isSet(instruction))
            invocation.instruction = parser.value(instruction);
        if (!positional.isEmpty())
            invocation.text = positional.first();
        break;
    }
    case Command::transcribe:
        if (positional.size() != 1)
            return usageError(u"give one recording file"_s);
        invocation.file = positional.first();
        break;
    case Command::login:
        if (positional.size() != 1)
            return usageError(u"give the e-mail address to sign in with"_s);
        invocation.email = positional.first();
        break;
    case Command::selection: {
        if (!positional.isEmpty())
            return usageError(u"this command takes no arguments"_s);
        // When --via is absent, no name matches and isSet is false, so via stays any. Matching is
        // case-sensitive, so "Copy" is rejected.
        const QString path = parser.value(via);
        if (path == u"accessibility")
            invocation.via = SelectionPath::accessibility;
        else if (path == u"primary")
            invocation.via = SelectionPath::primary;
        else if (path == u"copy")
            invocation.via = SelectionPath::copy;
        else if (parser.isSet(via))
            return usageError(u"--via is one of accessibility, primary or copy"_s);
        break;
    }
    // Same rule as rewrite: one optional text argument.
    case Command::insert:
        if (positional.size() > 1)
            return usageError(u"give the text as one argument (quote it), or on standard input"_s);
        if (!positional.isEmpty())
            invocation.text = positional.first();
        break;
    // These commands take no positional arguments. Among them, keepClipboard is not offered in the
    // overview.
    case Command::logout:
    case Command::whoami:
    case Command::panel:
    case Command::dictate:
    case Command::keepClipboard:
        if (!positional.isEmpty())
            return usageError(u"this command takes no arguments"_s);
        break;
    }
    // Reaching here means every check passed; the Invocation converts into the result variant.
    return invocation;
}

} // namespace quillmere::cli
