#pragma once

#include "platform/ApplicationBus.h"

#include <memory>

namespace quillmere::platform {

class FreedesktopApplication;

// The single instance on the D-Bus session bus: the running copy owns the application id as its
// bus name and serves org.freedesktop.Application (Activate, Open, ActivateAction) at the object
// path made from the id, as desktops expect of an application they start through D-Bus.
class DBusApplicationBus final : public ApplicationBus {
    Q_OBJECT
public:
    // `applicationId` is a reverse-DNS name, e.g. "org.example.App".
    explicit DBusApplicationBus(QString applicationId, QObject *parent = nullptr);
    ~DBusApplicationBus() override;

    Claim claim(const QStringList &actions) override;
    Delivery send(const Request &request, bool startIfNeeded) override;
    [[nodiscard]] QString problem() const override { return m_problem; }

private:
    QString m_applicationId;
    QString m_objectPath;
    std::unique_ptr<FreedesktopApplication> m_served;
    QString m_problem;
};

} // namespace quillmere::platform
