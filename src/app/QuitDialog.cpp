/*
 * Shows a non-blocking warning box asking whether to quit, and hands the answer to the callback
 * given with the latest ask(). ask() stores that callback and a guarded pointer to its context,
 * then opens the box. The box's finished signal reads which button was clicked, takes the callback
 * out and calls it only while the context still exists.
 */
#include "QuitDialog.h"

#include "text/Translation.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace quillmere::app {

QuitDialog::QuitDialog() : m_box(std::make_unique<QMessageBox>())
{
    m_box->setIcon(QMessageBox::Warning);
    m_box->setWindowTitle(u"Quillmere"_s);
    m_box->setText(Quillmere::tr("Confirm Quit Quillmere"));
    // The application lives in the system tray: quitting takes it from there.
    m_box->setInformativeText(
        Quillmere::tr("Quillmere will stop running in the system tray and the global shortcut will no longer work."));
    m_quit = m_box->addButton(Quillmere::tr("Quit"), QMessageBox::AcceptRole);
    m_no = m_box->addButton(Quillmere::tr("No"), QMessageBox::RejectRole);
    m_box->setDefaultButton(qobject_cast<QPushButton *>(m_quit));
    m_box->setEscapeButton(m_no);
    m_box->setWindowModality(Qt::ApplicationModal);
    // The question stands out; the explanation wraps in two or three lines rather than five.
    m_box->setStyleSheet(u"QLabel#qt_msgbox_label { font-weight: bold; }"
                         u"QLabel#qt_msgbox_informativelabel { min-width: 22em; }"_s);
    // Quit is true only when the Quit button was the one clicked, so Escape, No or any other way
    // of finishing counts as No.
    QObject::connect(m_box.get(), &QMessageBox::finished, m_box.get(), [this] {
        const bool quit = m_box->clickedButton() == m_quit;
        // Emptying m_answer before calling it means each ask() is answered at most once, even if
        // finished fires again without a new ask().
        const std::function<void(bool)> answer = std::exchange(m_answer, {});
        if (answer && !m_context.isNull())
            answer(quit);
    });
}

QuitDialog::~QuitDialog() = default;

void QuitDialog::ask(QObject *context, std::function<void(bool quit)> answer)
{
    // A second ask() while the box is open replaces the stored context and callback, so only the
    // latest caller hears the answer.
    m_context = context;
    m_answer = std::move(answer);
    // open() returns at once rather than running a nested loop; the answer arrives later through
    // finished.
    m_box->open();
    m_box->raise();
    m_box->activateWindow();
}

QMessageBox *QuitDialog::box() const
{
    return m_box->isVisible() ? m_box.get() : nullptr;
}

} // namespace quillmere::app
