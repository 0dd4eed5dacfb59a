#pragma once

#include "platform/UrlOpener.h"

#include <QList>

#include <functional>

namespace quillmere::platform {

// Records the URLs; a test may act on each as a browser would.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override
    {
        m_opened.append(url);
        if (m_onOpen)
            m_onOpen(url);
        return m_succeeds;
    }

    void onOpen(std::function<void(const QUrl &)> handler) { m_onOpen = std::move(handler); }
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    [[nodiscard]] QList<QUrl> opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
    std::function<void(const QUrl &)> m_onOpen;
    bool m_succeeds = true;
};

} // namespace quillmere::platform
