// The main job as a user does it, in the real application: a sentence with two misspellings in an
// editor, the panel by the shortcut or by quillmere-cli, Proofread chosen with the keyboard against
// the offline engine, Return to insert. The editor holds the corrected sentence and the clipboard
// what it held before, text and image alike.

#include "support/desktop/RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"
#include "support/server/ServerProcess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {

const QString app = QStringLiteral(QUILLMERE_APP_EXECUTABLE);
const QString cli = QStringLiteral(QUILLMERE_CLI_EXECUTABLE);

const QString misspelt = u"Teh cat sat on teh mat."_s;
const QString corrected = u"The cat sat on the mat."_s;
const QByteArray heldText = "what the user had copied";

struct Editor {
    const char *name;
    std::function<std::unique_ptr<DesktopApplication>(const QTemporaryDir &)> start;
};

const Editor editors[] = {
    {"GtkTextView",
     [](const QTemporaryDir &folder) { return startTextEditor(writeFile(folder, u"doc.txt"_s, misspelt.toUtf8())); }},
    {"QtQuickTextArea",
     [](const QTemporaryDir &folder) {
         const QString scene = uR"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    visible: true; width: 600; height: 200
    TextArea { anchors.fill: parent; text: "%1"; focus: true }
}
)"_s.arg(misspelt);
         return std::make_unique<DesktopApplication>(u"/usr/lib/qt6/bin/qml"_s,
                                                     QStringList{writeFile(folder, u"editor.qml"_s, scene.toUtf8())});
     }},
};

enum class Opening { shortcut, commandLine };

class MainJob : public ::testing::TestWithParam<std::tuple<Editor, Opening>> {
protected:
    void SetUp() override
    {
        QProcessEnvironment environment = profile.environment();
        environment.insert(u"QUILLMERE_BACKEND_URL"_s, u"http://127.0.0.1:%1"_s.arg(server.port()));
        environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, QString::fromLatin1(kTestKey));
        // The panel says at debug level what it shows; the test follows it there.
        environment.insert(u"QT_LOGGING_RULES"_s, u"quillmere.*.info=true;quillmere.panel.debug=true"_s);
        m_environment = environment;
        running = std::make_unique<RunningApplication>(app, QStringList{u"--background"_s}, environment);
        ASSERT_TRUE(running->waitForLog(u"Super+W is the writing panel's shortcut."_s)) << running->log().toStdString();
    }

    // The clipboard as another application leaves it: text and an image, served by this process.
    static void holdClipboard()
    {
        auto *content = new QMimeData;
        content->setText(QString::fromUtf8(heldText));
        content->setData(u"image/png"_s, pngImage());
        QGuiApplication::clipboard()->setMimeData(content);
    }

    bool open(Opening opening)
    {
        if (opening == Opening::shortcut)
            return keyboard::type({u"super+w"_s});
        const Finished asked = runToEnd(cli, {u"panel"_s}, m_environment);
        return asked.exitCode == 0;
    }

    ServerProcess server{QStringList{u"--engine"_s, u"offline"_s, u"--offline-delay"_s, u"0"_s}};
    UserProfile profile;
    std::unique_ptr<RunningApplication> running;

private:
    QProcessEnvironment m_environment;
};

TEST_P(MainJob, ProofreadsTheSelectionInPlaceAndPutsTheClipboardBack)
{
    const auto &[editor, opening] = GetParam();
    QTemporaryDir folder;
    const std::unique_ptr<DesktopApplication> window = editor.start(folder);
    ASSERT_TRUE(window->waitForWindow());
    ASSERT_TRUE(window->focus());
    holdClipboard();
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s}));

    ASSERT_TRUE(open(opening));
    ASSERT_TRUE(running->waitForLog(u"the selection was read: %1 characters"_s.arg(misspelt.size())))
        << running->log().toStdString();
    ASSERT_TRUE(runUntil([&] { return running->hasTheKeyboard(); })) << running->log().toStdString();

    // Proofread is the first tile, active when the panel opens.
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    ASSERT_TRUE(running->waitForLog(u"the panel shows suggestion (2 corrections)"_s)) << running->log().toStdString();
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    ASSERT_TRUE(running->waitForLog(u"inserted result pasted"_s)) << running->log().toStdString();

    // The clipboard comes back once the editor has taken the paste.
    EXPECT_TRUE(runUntil([] {
        return readSelection(Selection::clipboard, u"image/png"_s) == pngImage() &&
               readSelection(Selection::clipboard, u"UTF8_STRING"_s) == heldText;
    })) << selectionTargets(Selection::clipboard).join(u' ').toStdString()
        << " / " << readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(no text)").toStdString();

    ASSERT_TRUE(window->focus());
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s, u"ctrl+c"_s}));
    EXPECT_TRUE(runUntil([] { return readSelection(Selection::clipboard, u"UTF8_STRING"_s) == corrected.toUtf8(); }))
        << readSelection(Selection::clipboard, u"UTF8_STRING"_s).value_or("(nothing)").toStdString();
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Editor, Opening>> &info)
{
    const auto &[editor, opening] = info.param;
    return std::string(editor.name) + (opening == Opening::shortcut ? "_SuperW" : "_QuillmereCliPanel");
}

INSTANTIATE_TEST_SUITE_P(Editors, MainJob,
                         ::testing::Combine(::testing::ValuesIn(editors),
                                            ::testing::Values(Opening::shortcut, Opening::commandLine)),
                         caseName);

} // namespace

} // namespace quillmere::testing::desktop
