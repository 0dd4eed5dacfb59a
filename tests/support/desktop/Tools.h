#pragma once

// Command-line desktop tools run from a test, and the keyboard they drive.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace quillmere::testing::desktop {

struct ToolResult {
    int exitCode = -1; // -1: it crashed or did not end in time
    QByteArray output; // standard output
};

// Runs a tool to its end while this process's event loop keeps going, so that this process can
// answer the tool meanwhile (a clipboard read asks the clipboard's owner). A tool still running
// after `limit` is killed.
ToolResult runTool(const QString &program, const QStringList &arguments,
                   std::chrono::milliseconds limit = std::chrono::seconds(15));

// Writes a file into the folder for an application to open; its path. A failed write fails the test.
QString writeFile(const QTemporaryDir &files, const QString &name, const QByteArray &content);

// Keys typed to the focused window (xdotool names: "ctrl+shift+Right", "super", "Caps_Lock").
namespace keyboard {
bool type(const QStringList &chords);
bool pressAndHold(const QString &key);
bool release(const QString &key);
// In a text field: the first word selected, from the start of the text.
bool selectFirstWord();
// Caps Lock is on (as the X server's keyboard state says).
bool capsLockOn();
} // namespace keyboard

} // namespace quillmere::testing::desktop
