#pragma once

#include "CliArguments.h"
#include "Console.h"
#include "app/DesktopSession.h"

#include <functional>

namespace quillmere::cli {

// `selection` and `insert`: the panel's capture and Insert, run against the focused application.
class DesktopCommands {
public:
    using Finish = std::function<void(int exitCode)>;

    DesktopCommands(app::DesktopSession &session, Console &console) : m_session(session), m_console(console) {}

    void selection(SelectionPath via, Finish finish);
    void insert(const QString &text, Finish finish);
    void insertThroughAccessibility(const QString &text, const Finish &finish);

private:
    void replace(const QString &text, bool selectionWasNonEmpty, const panel::ChordTarget &target, Finish finish);
    // Ends the command once what this process owns on the clipboard is kept after it.
    void finishKeepingClipboard(int exitCode, const Finish &finish);

    app::DesktopSession &m_session;
    Console &m_console;
};

} // namespace quillmere::cli
