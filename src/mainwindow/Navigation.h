#pragma once

#include "model/AppTypes.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace quillmere::mainwindow {

// The main-window tab that some part of the application wants shown. The shell sets a request and
// opens the window; the main window selects the tab and clears the request.
class Navigation : public QObject {
    Q_OBJECT
    // An AppTab, or null when no tab is requested.
    Q_PROPERTY(QVariant requestedTab READ requestedTabValue WRITE setRequestedTabValue NOTIFY requestedTabChanged)

public:
    using QObject::QObject;

    [[nodiscard]] std::optional<model::AppTab> requestedTab() const { return m_requestedTab; }
    // Every call is published, also a repeat of the same request.
    void setRequestedTab(std::optional<model::AppTab> tab);

Q_SIGNALS:
    void requestedTabChanged();

private:
    [[nodiscard]] QVariant requestedTabValue() const;
    void setRequestedTabValue(const QVariant &tab);

    std::optional<model::AppTab> m_requestedTab;
};

} // namespace quillmere::mainwindow
