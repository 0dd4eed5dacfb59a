#pragma once

#include "QuitConfirmation.h"

#include <QPointer>

#include <memory>

class QAbstractButton;
class QMessageBox;

namespace quillmere::app {

// The quit confirmation as a warning message box, modal to the whole application but never a
// nested event loop: it answers when the user picks a button (Return: Quit, Escape: No).
class QuitDialog final : public QuitConfirmation {
public:
    QuitDialog();
    ~QuitDialog() override;

    void ask(QObject *context, std::function<void(bool quit)> answer) override;

    // The box while it is asking, else null.
    [[nodiscard]] QMessageBox *box() const;
    [[nodiscard]] QAbstractButton *quitButton() const { return m_quit; }
    [[nodiscard]] QAbstractButton *noButton() const { return m_no; }

private:
    std::unique_ptr<QMessageBox> m_box;
    QAbstractButton *m_quit;
    QAbstractButton *m_no;
    QPointer<QObject> m_context;
    std::function<void(bool)> m_answer;
};

} // namespace quillmere::app
