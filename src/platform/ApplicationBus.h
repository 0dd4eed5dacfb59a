#pragma once

#include <QObject>
#include <QStringList>

namespace quillmere::platform {

// The desktop's message bus as far as the application's single instance goes: the copy that owns
// the application's name on the bus is the one running instance, and later launches and other
// programs (quillmere-cli, the desktop opening a quillmere: link) reach it through that name.
class ApplicationBus : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        owned,          // this copy is the running instance: requests arrive as the signals below
        ownedElsewhere, // another copy is
        noBus,          // no session bus to claim it on (problem() says why)
    };

    // What a launch or another program asks of the running instance.
    struct Request {
        enum class Kind { activate, open, action };
        Kind kind = Kind::activate;
        QStringList links; // open: the links, as given
        QString action;    // action: its name
    };

    enum class Delivery {
        delivered,
        notRunning, // nothing owns the name (any more)
        failed,     // the owner refused or did not answer (problem() says why)
    };

    using QObject::QObject;

    // Takes the application's name. `actions` are the action names the instance answers to.
    virtual Claim claim(const QStringList &actions) = 0;
    // Hands a request to the copy that owns the name. With startIfNeeded the bus may start the
    // application for it when none runs.
    virtual Delivery send(const Request &request, bool startIfNeeded) = 0;
    // Why the last claim or send did not work.
    [[nodiscard]] virtual QString problem() const = 0;

Q_SIGNALS:
    void activateRequested();
    void openRequested(const QStringList &links);
    void actionRequested(const QString &name);
};

} // namespace quillmere::platform
