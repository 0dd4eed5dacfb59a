#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace quillmere::cli {

// An X11 clipboard lives only as long as the process that wrote it: before a command ends, what
// it left on the clipboard moves to a background copy of this program, which serves it until
// another application takes the clipboard over (as command-line clipboard tools do).
class ClipboardKeeper {
public:
    // The clipboard's contents in the form handed to the keeper.
    [[nodiscard]] static QByteArray encode(const platform::ClipboardContents &contents);
    [[nodiscard]] static std::optional<platform::ClipboardContents> decode(const QByteArray &bytes);

    // In the command: starts the keeper with what the clipboard holds and calls done once the keeper
    // owns it (or after handOverLimit). Only call it while the clipboard holds our own writing.
    static void handOver(platform::Clipboard &clipboard, platform::Clock &clock, QObject *context,
                         std::function<void(bool handedOver)> done);

    // In the keeper: takes the clipboard with `contents` and returns once someone else takes it.
    static int serve(platform::Clipboard &clipboard, const platform::ClipboardContents &contents);

    static constexpr std::chrono::milliseconds handOverLimit{3000};
};

} // namespace quillmere::cli
