/*
 * Tests the tray icon's menu and the quit dialog. The menu holds an open item, a separator and a
 * quit item bound to Ctrl+Q, and each item emits its request signal. The dialog shows a warning
 * box with Quit as default and No as escape, and answers once per question. It drops its box once
 * answered and drops the answer when the context object is gone.
 */
#include "app/QuitDialog.h"
#include "app/TrayIcon.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;

namespace {

TEST(TrayMenu, OpensTheWindowOrQuitsWithCtrlQ)
{
    app::TrayIcon tray;
    const QList<QAction *> items = tray.menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), u"Open Quillmere"_s);
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), u"Quit Quillmere"_s);
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(u"Ctrl+Q"_s));

    QSignalSpy open(&tray, &app::Tray::openRequested);
    QSignalSpy quit(&tray, &app::Tray::quitRequested);
    // trigger emits the actions' signals as a click from the menu would.
    items[0]->trigger();
    items[2]->trigger();
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(quit.count(), 1);
}

TEST(QuitDialog, AsksWithTheWarningAndAnswersOnceForTheButtonPicked)
{
    app::QuitDialog dialog;
    QObject context;
    std::vector<bool> answers;
    const auto record = [&](bool quit) { answers.push_back(quit); };

    dialog.ask(&context, record);
    QMessageBox *box = dialog.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), u"Confirm Quit Quillmere"_s);
    EXPECT_EQ(box->informativeText(),
              u"Quillmere will stop running in the system tray and the global shortcut will no longer work."_s);
    EXPECT_EQ(dialog.quitButton()->text(), u"Quit"_s);
    EXPECT_EQ(dialog.noButton()->text(), u"No"_s);
    EXPECT_EQ(box->defaultButton(), dialog.quitButton());
    EXPECT_EQ(box->escapeButton(), dialog.noButton());

    dialog.noButton()->click();
    // After an answer, the dialog holds no box until it is asked again.
    EXPECT_EQ(dialog.box(), nullptr);
    dialog.ask(&context, record);
    dialog.quitButton()->click();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Nobody left to answer.
    {
        // The context is destroyed at the end of this block, before the click. The answer is
        // therefore not delivered, and answers stays at two.
        QObject gone;
        dialog.ask(&gone, record);
    }
    dialog.quitButton()->click();
    EXPECT_EQ(answers.size(), 2U);
}

} // namespace
