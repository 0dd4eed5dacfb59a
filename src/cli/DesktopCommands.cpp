/*
 * Runs the selection and insert commands through the panel's capture and replacement machinery on
 * the focused window. Text answers go to standard output, messages to standard error, and the exit
 * status goes to finish. Paths that may leave this process owning the clipboard end through
 * finishKeepingClipboard. That hands the clipboard to a keeper process before finish is called.
 */
#include "DesktopCommands.h"

#include "panel/selection/ClipboardKeeper.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace quillmere::cli {

namespace {

// Names each capture source as the --via option spells it, so the highlight source is reported as
// primary.
QString pathName(panel::CaptureSource source)
{
    switch (source) {
    case panel::CaptureSource::accessibility:
        return u"accessibility"_s;
    case panel::CaptureSource::highlight:
        return u"primary"_s;
    case panel::CaptureSource::copy:
        return u"copy"_s;
    }
    return {};
}

} // namespace

void DesktopCommands::selection(SelectionPath via, Finish finish)
{
    // No capture means exit 1; otherwise the text is printed and the path is named, with exit 0.
    // Both outcomes first hand on the clipboard.
    const auto report = [this, finish](const std::optional<panel::CapturedText> &captured) {
        if (!captured) {
            m_console.err << u"Nothing is selected."_s << Qt::endl;
            finishKeepingClipboard(1, finish);
            return;
        }
        m_console.out << captured->text << Qt::endl;
        m_console.err << u"read through: "_s << pathName(captured->source) << Qt::endl;
        finishKeepingClipboard(0, finish);
    };
    // An empty string counts as nothing selected, just as a missing one does.
    const auto nonEmpty = [](const std::optional<QString> &text,
                             panel::CaptureSource source) -> std::optional<panel::CapturedText> {
        if (!text || text->isEmpty())
            return std::nullopt;
        return panel::CapturedText{*text, source};
    };
    // The active window is read once, before any capture, and used as the target for copy and
    // paste shortcuts.
    const std::optional<platform::ApplicationWindow> target = m_session.desktop.windowManager->activeWindow();
    switch (via) {
    case SelectionPath::any:
        // Tries the ways in the capture's own order, with its own rules for believing an empty
        // selection.
        m_session.capture.capture(target, qApp, report);
        return;
    case SelectionPath::accessibility: {
        const std::optional<platform::FocusedText> focused = m_session.capture.readFocusedText();
        // A focused element that reports no selection exits 1 here, skipping the clipboard step.
        // With no focused element at all, report prints "Nothing is selected." instead.
        if (focused && !focused->selection) {
            m_console.err << u"The focused element does not say what is selected."_s << Qt::endl;
            finish(1);
            return;
        }
        report(nonEmpty(focused ? focused->selection : std::nullopt, panel::CaptureSource::accessibility));
        return;
    }
    case SelectionPath::primary:
        report(nonEmpty(m_session.capture.readHighlight(), panel::CaptureSource::highlight));
        return;
    case SelectionPath::copy: {
        // The focused element is read only to tell whether the target is a terminal; without one,
        // the target is not treated as a terminal.
        const std::optional<platform::FocusedText> focused = m_session.capture.readFocusedText();
        m_session.capture.copySelection(
            {target, focused && focused->isTerminal}, qApp,
            [report, nonEmpty](const QString &copied) { report(nonEmpty(copied, panel::CaptureSource::copy)); });
        return;
    }
    }
}

void DesktopCommands::insert(const QString &text, Finish finish)
{
    const std::optional<platform::ApplicationWindow> target = m_session.desktop.windowManager->activeWindow();
    // Captures first only to learn whether a selection exists and whether it came from a terminal;
    // the captured text itself is not used.
    m_session.capture.capture(
        target, qApp, [this, text, target, finish](const std::optional<panel::CapturedText> &selected) {
            replace(text, selected.has_value(), {target, selected && selected->fromTerminal}, finish);
        });
}

void DesktopCommands::insertThroughAccessibility(const QString &text, const Finish &finish)
{
    using platform::DirectEdit;
    // The edit happens synchronously through accessibility and leaves the clipboard alone, so
    // finish is called directly.
    const DirectEdit edit = m_session.desktop.accessibility->replaceSelectionDirectly(text);
    switch (edit) {
    case DirectEdit::replaced:
        break;
    case DirectEdit::notEditable:
        m_console.err << u"The focused element takes no edits through accessibility."_s << Qt::endl;
        break;
    case DirectEdit::noSelection:
        m_console.err << u"Nothing is selected in the focused element."_s << Qt::endl;
        break;
    case DirectEdit::notTaken:
        m_console.err << u"The application did not take the edit; its text is as it was."_s << Qt::endl;
        break;
    case DirectEdit::textDisturbed:
        m_console.err << u"The application took only part of the edit: check its text (its Undo may bring it back)."_s
                      << Qt::endl;
        break;
    }
    // Only a full replacement exits 0; every other result has printed its reason and exits 1.
    finish(edit == DirectEdit::replaced ? 0 : 1);
}

void DesktopCommands::replace(const QString &text, bool selectionWasNonEmpty, const panel::ChordTarget &target,
                              Finish finish)
{
    using Outcome = panel::SelectionReplacement::Outcome;
    m_session.replacement.replaceSelection(
        text, selectionWasNonEmpty, target, qApp, [this, selectionWasNonEmpty, finish](Outcome outcome) {
            int exitCode = 0;
            switch (outcome) {
            case Outcome::pasted:
                break;
            case Outcome::leftOnClipboard:
                m_console.err << (selectionWasNonEmpty
                                      ? u"This application takes no paste shortcut: the text is on the clipboard."_s
                                      : u"Nothing is selected: the text is on the clipboard."_s)
                              << Qt::endl;
                break;
            case Outcome::notPasted:
                m_console.err << u"The application did not take the paste: the text is on the clipboard, and your "
                                 u"earlier clipboard was not put back."_s
                              << Qt::endl;
                exitCode = 1;
                break;
            case Outcome::unconfirmed:
                m_console.err << u"Another application took the clipboard before the paste was seen: the text may "
                                 u"not have been inserted."_s
                              << Qt::endl;
                exitCode = 1;
                break;
            }
            // Every outcome may leave this process owning the clipboard, so each one hands it on
            // before finishing.
            finishKeepingClipboard(exitCode, finish);
        });
}

void DesktopCommands::finishKeepingClipboard(int exitCode, const Finish &finish)
{
    // The keeper is this same executable started with the keep-clipboard command.
    const panel::ClipboardKeeper::Command keeper{QCoreApplication::applicationFilePath(), {u"keep-clipboard"_s}};
    const auto kept = [this, exitCode, finish](bool handedOn) {
        // A failed hand-over is only reported; the command's exit code is unchanged.
        if (!handedOn)
            m_console.err << u"The clipboard could not be kept after this command."_s << Qt::endl;
        finish(exitCode);
    };
    panel::ClipboardKeeper::keepAfterExit(*m_session.desktop.clipboard, m_session.clock, keeper, qApp, kept);
}

} // namespace quillmere::cli
