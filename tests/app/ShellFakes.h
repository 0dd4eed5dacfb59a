/*
 * Test doubles for the main window, the tray and the quit confirmation. Each appends its calls to
 * one shared journal, so a test can check the order of what the shell did across all three. Every
 * fake holds a reference to the journal, which must outlive it.
 */
#pragma once

#include "app/MainWindow.h"
#include "app/QuitConfirmation.h"
#include "app/Tray.h"

#include <QPointer>
#include <QStringList>

namespace quillmere::testing {

// What the shell did, in order, across the fakes below.
using Journal = QStringList;

class FakeMainWindow final : public app::MainWindow {
public:
    explicit FakeMainWindow(Journal &journal) : m_journal(journal) {}
    void show() override
    {
        m_journal.append(QStringLiteral("main window shown"));
        m_visible = true;
    }
    [[nodiscard]] bool isVisible() const override { return m_visible; }
    // Only tests call hide. It changes visibility without adding a journal entry.
    void hide() { m_visible = false; }

private:
    Journal &m_journal;
    bool m_visible = false;
};

class FakeTray final : public app::Tray {
public:
    explicit FakeTray(Journal &journal) : m_journal(journal) {}
    bool show() override
    {
        // desktopHasTray decides both the journal line and the result. Setting it to false before
        // show stands for a desktop without a tray.
        m_journal.append(desktopHasTray ? QStringLiteral("tray shown") : QStringLiteral("no tray"));
        return desktopHasTray;
    }

    bool desktopHasTray = true;

private:
    Journal &m_journal;
};

// Keeps the question open until the test answers it.
class ScriptedQuitConfirmation final : public app::QuitConfirmation {
public:
    explicit ScriptedQuitConfirmation(Journal &journal) : m_journal(journal) {}
    void ask(QObject *context, std::function<void(bool quit)> answer) override
    {
        m_journal.append(QStringLiteral("asked to quit"));
        m_context = context;
        m_answer = std::move(answer);
    }
    [[nodiscard]] bool isAsking() const { return bool(m_answer); }
    void answer(bool quit)
    {
        // exchange empties the stored callback before calling it. Each question is therefore
        // answered at most once, and isAsking turns false even when the context is gone.
        const auto answer = std::exchange(m_answer, {});
        // The QPointer becomes null when the context object is destroyed, so the answer for a
        // deleted context is dropped.
        if (answer && m_context != nullptr)
            answer(quit);
    }

private:
    Journal &m_journal;
    QPointer<QObject> m_context;
    std::function<void(bool)> m_answer;
};

} // namespace quillmere::testing
