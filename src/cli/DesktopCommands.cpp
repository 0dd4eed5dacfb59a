#include "DesktopCommands.h"

#include "ClipboardKeeper.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace quillmere::cli {

namespace {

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

panel::SelectionCapture::Readers readersFor(SelectionPath via)
{
    switch (via) {
    case SelectionPath::any:
        return {panel::SelectionCapture::accessibilityReader, panel::SelectionCapture::highlightReader};
    case SelectionPath::accessibility:
        return panel::SelectionCapture::accessibilityReader;
    case SelectionPath::primary:
        return panel::SelectionCapture::highlightReader;
    case SelectionPath::copy:
        return {};
    }
    return {};
}

} // namespace

void DesktopCommands::selection(SelectionPath via, Finish finish)
{
    const auto print = [this](const panel::CapturedText &captured) {
        m_console.out << captured.text << Qt::endl;
        m_console.err << u"read through: "_s << pathName(captured.source) << Qt::endl;
    };
    if (const auto read = m_session.capture.readSelectedText(readersFor(via))) {
        print(*read);
        finish(0);
        return;
    }
    if (via != SelectionPath::any && via != SelectionPath::copy) {
        m_console.err << u"Nothing is selected."_s << Qt::endl;
        finish(1);
        return;
    }
    m_session.capture.copySelection(m_session.desktop.windowManager->activeWindow(), qApp,
                                    [this, print, finish](const QString &text) {
                                        if (text.isEmpty()) {
                                            m_console.err << u"Nothing is selected."_s << Qt::endl;
                                            finishKeepingClipboard(1, finish);
                                            return;
                                        }
                                        print({text, panel::CaptureSource::copy});
                                        finishKeepingClipboard(0, finish);
                                    });
}

void DesktopCommands::insert(const QString &text, Finish finish)
{
    const std::optional<platform::ApplicationWindow> target = m_session.desktop.windowManager->activeWindow();
    if (m_session.capture.readSelectedText()) {
        replace(text, true, target, std::move(finish));
        return;
    }
    m_session.capture.copySelection(target, qApp, [this, text, target, finish](const QString &selected) {
        replace(text, !selected.isEmpty(), target, finish);
    });
}

void DesktopCommands::replace(const QString &text, bool selectionWasNonEmpty,
                              const std::optional<platform::ApplicationWindow> &target, Finish finish)
{
    m_session.replacement.replaceSelection(
        text, selectionWasNonEmpty, target, qApp,
        [this, selectionWasNonEmpty, finish](panel::SelectionReplacement::Outcome outcome) {
            int exitCode = 0;
            switch (outcome) {
            case panel::SelectionReplacement::Outcome::pasted:
                break;
            case panel::SelectionReplacement::Outcome::leftOnClipboard:
                m_console.err << (selectionWasNonEmpty
                                      ? u"This application takes no paste shortcut: the text is on the clipboard."_s
                                      : u"Nothing is selected: the text is on the clipboard."_s)
                              << Qt::endl;
                break;
            case panel::SelectionReplacement::Outcome::pasteFailed:
                m_console.err << u"The desktop did not accept the paste shortcut."_s << Qt::endl;
                exitCode = 1;
                break;
            }
            if (!m_session.swap.hasPendingRestore()) {
                finishKeepingClipboard(exitCode, finish);
                return;
            }
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(&m_session.swap, &panel::ClipboardSwap::restoreFinished, qApp,
                                           [this, exitCode, finish, connection] {
                                               QObject::disconnect(*connection);
                                               finishKeepingClipboard(exitCode, finish);
                                           });
        });
}

void DesktopCommands::finishKeepingClipboard(int exitCode, const Finish &finish)
{
    platform::Clipboard &clipboard = *m_session.desktop.clipboard;
    if (!m_session.swap.isOwnChange(clipboard.changeCount())) {
        finish(exitCode);
        return;
    }
    ClipboardKeeper::handOver(clipboard, m_session.clock, qApp, [this, exitCode, finish](bool handedOver) {
        if (!handedOver)
            m_console.err << u"The clipboard could not be kept after this command."_s << Qt::endl;
        finish(exitCode);
    });
}

} // namespace quillmere::cli
