#pragma once

#include <QObject>

#include <functional>

namespace quillmere::app {

// Asks the user whether to quit, without blocking: the answer comes later, once.
class QuitConfirmation {
public:
    virtual ~QuitConfirmation() = default;
    // `answer` receives true for Quit, false for No; not at all when `context` is gone by then.
    virtual void ask(QObject *context, std::function<void(bool quit)> answer) = 0;
};

} // namespace quillmere::app
