#pragma once

// Selection and insertion as a user meets them in real applications: each application shows a
// document starting "alpha bravo charlie", and quillmere-cli reads and replaces its first word.

#include "DesktopTest.h"

#include <QPoint>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace quillmere::testing::desktop {

// What quillmere-cli may do in the application, and how a user drives it.
struct MatrixApplication {
    const char *name;
    // Starts it on the document; the window is found by process, or by class where the program
    // hands its window to another process.
    std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &files)> start;
    QString windowClass;
    QString readyTitle; // the window's title once the document is loaded and focused, where it says
    // Keys that select the first word, and keys that take the selection away (keeping the caret in
    // the document); empty where the keyboard cannot select (terminals).
    QStringList selectFirstWord;
    QStringList deselect;
    // Where a double click selects the first word, and a single click deselects, from the window's
    // top left corner.
    QPoint firstWord;
    QPoint elsewhere;
    // The document as the application holds it now (may change the selection).
    std::function<QByteArray(const QTemporaryDir &files)> document;

    QString readThrough; // how a live selection is read
    // Nothing but the highlight can be asked, and after deselecting the application still offers
    // one: it is read, labelled as the highlight.
    bool staleHighlightRead = false;
    bool pastes = true;    // else insert leaves the text on the clipboard
    bool terminal = false; // its document is what its program was typed: a paste adds to it
};

// The document every application shows.
inline constexpr char documentText[] = "alpha bravo charlie\nsecond line\n";
// Keys that select its first five characters ("alpha"): word steps stop at different places in
// each toolkit.
QStringList keyboardFirstWord();
// Everything selected and copied, read back from the clipboard.
QByteArray copiedAfterSelectingAll();
std::string matrixCaseName(const ::testing::TestParamInfo<MatrixApplication> &info);

class ApplicationMatrix : public platform::DesktopTest, public ::testing::WithParamInterface<MatrixApplication> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // Selects the first word with the keyboard where it can, else with the mouse.
    void selectFirstWord();

    QTemporaryDir files;
    std::unique_ptr<DesktopApplication> application;
};

} // namespace quillmere::testing::desktop
