#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere::panel {

// An X11 clipboard lives only as long as the process that wrote it. Before one of our programs
// ends, what it owns on the clipboard is left to the desktop's clipboard manager where one runs;
// elsewhere it moves to a keeper, a background copy of the program that serves it until another
// application takes the clipboard over (as command-line clipboard tools do).
class ClipboardKeeper {
public:
    // How the program starts its keeper: itself, with the arguments that make it serve standard input.
    struct Command {
        QString program;
        QStringList arguments;
    };

    // The clipboard's contents in the form handed to the keeper.
    [[nodiscard]] static QByteArray encode(const platform::ClipboardContents &contents);
    [[nodiscard]] static std::optional<platform::ClipboardContents> decode(const QByteArray &bytes);

    // Before this process ends, while its event loop runs: makes what it owns on the clipboard
    // outlive it. done(true) at once when it owns nothing or a clipboard manager takes it over,
    // else once the keeper started with `keeper` owns it; done(false) when the keeper did not
    // start, or did not take the clipboard within handOverLimit.
    static void keepAfterExit(platform::Clipboard &clipboard, platform::Clock &clock, const Command &keeper,
                              QObject *context, std::function<void(bool kept)> done);

    // In the keeper: takes the clipboard with the contents on standard input and returns once
    // someone else takes it; 1 at once when standard input holds none.
    static int serveStandardInput(platform::Clipboard &clipboard);

    static constexpr std::chrono::milliseconds handOverLimit{3000};
};

} // namespace quillmere::panel
