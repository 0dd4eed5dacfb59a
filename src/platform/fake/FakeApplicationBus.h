#pragma once

#include "platform/ApplicationBus.h"

#include <functional>
#include <utility>

namespace quillmere::platform {

class FakeApplicationBus;

// One session bus that several FakeApplicationBus objects (several launches) share.
struct FakeSessionBus {
    bool running = true;
    FakeApplicationBus *owner = nullptr;
    QStringList ownerActions;
    // Runs as a send begins, e.g. to let the running instance quit just then.
    std::function<void()> beforeSend;
    // Requests that found no owner but asked for the application to be started.
    QList<ApplicationBus::Request> startRequests;
};

// A launch's view of a FakeSessionBus: claiming takes the name when it is free, and a request is
// delivered at once, as the owner's signals.
class FakeApplicationBus final : public ApplicationBus {
public:
    explicit FakeApplicationBus(FakeSessionBus &bus) : m_bus(bus) {}
    ~FakeApplicationBus() override
    {
        if (m_bus.owner == this)
            m_bus.owner = nullptr;
    }

    Claim claim(const QStringList &actions) override
    {
        if (!m_bus.running) {
            m_problem = QStringLiteral("no session bus");
            return Claim::noBus;
        }
        if (m_bus.owner && m_bus.owner != this)
            return Claim::ownedElsewhere;
        m_bus.owner = this;
        m_bus.ownerActions = actions;
        return Claim::owned;
    }

    Delivery send(const Request &request, bool startIfNeeded) override
    {
        if (m_bus.beforeSend)
            std::exchange(m_bus.beforeSend, {})();
        if (!m_bus.running) {
            m_problem = QStringLiteral("the session bus went away");
            return Delivery::failed;
        }
        if (!m_bus.owner) {
            if (startIfNeeded)
                m_bus.startRequests.append(request);
            return startIfNeeded ? Delivery::delivered : Delivery::notRunning;
        }
        switch (request.kind) {
        case Request::Kind::activate:
            Q_EMIT m_bus.owner->activateRequested();
            break;
        case Request::Kind::open:
            Q_EMIT m_bus.owner->openRequested(request.links);
            break;
        case Request::Kind::action:
            if (!m_bus.ownerActions.contains(request.action)) {
                m_problem = QStringLiteral("no action \"%1\"").arg(request.action);
                return Delivery::failed;
            }
            Q_EMIT m_bus.owner->actionRequested(request.action);
            break;
        }
        return Delivery::delivered;
    }

    [[nodiscard]] QString problem() const override { return m_problem; }

private:
    FakeSessionBus &m_bus;
    QString m_problem;
};

} // namespace quillmere::platform
