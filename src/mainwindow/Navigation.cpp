/*
 * Holds an optional requested tab and exposes it to QML as a QVariant that is null when nothing is
 * requested.
 */
#include "Navigation.h"

namespace quillmere::mainwindow {

void Navigation::setRequestedTab(std::optional<model::AppTab> tab)
{
    m_requestedTab = tab;
    Q_EMIT requestedTabChanged();
}

QVariant Navigation::requestedTabValue() const
{
    return m_requestedTab ? QVariant::fromValue(*m_requestedTab) : QVariant();
}

void Navigation::setRequestedTabValue(const QVariant &tab)
{
    // A null or invalid value clears the request.
    if (tab.isNull() || !tab.isValid())
        setRequestedTab(std::nullopt);
    else
        setRequestedTab(tab.value<model::AppTab>());
}

} // namespace quillmere::mainwindow
