#pragma once

#include "backend/AIService.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace quillmere::testing {

// A writing service the test plays: it records every request, and the test sends each one's
// pieces and outcome when it likes.
class ScriptedRewriteService final : public backend::RewriteService {
public:
    class Call {
    public:
        backend::RewriteRequest request;
        bool cancelled = false;

        // Reaches the caller even after cancel(), as a piece already on its way would: the caller
        // must tell stale pieces apart itself. Nothing reaches a destroyed context.
        void sendDelta(const QString &piece) const
        {
            if (m_context)
                m_onDelta(piece);
        }
        void finish(const backend::RewriteResult &result) const
        {
            if (m_context)
                m_onFinished(result);
        }

    private:
        friend class ScriptedRewriteService;
        QPointer<QObject> m_context;
        std::function<void(const QString &)> m_onDelta;
        std::function<void(const backend::RewriteResult &)> m_onFinished;
    };

    backend::RewriteHandle streamRewrite(const backend::RewriteRequest &request, QObject *context,
                                         std::function<void(const QString &)> onDelta,
                                         std::function<void(const backend::RewriteResult &)> onFinished,
                                         std::function<void()> /*onRetry*/) override
    {
        auto call = std::make_shared<Call>();
        call->request = request;
        call->m_context = context;
        call->m_onDelta = std::move(onDelta);
        call->m_onFinished = std::move(onFinished);
        m_calls.push_back(call);
        return backend::RewriteHandle([call] { call->cancelled = true; }, [call] { return !call->cancelled; });
    }

    [[nodiscard]] std::size_t callCount() const { return m_calls.size(); }
    [[nodiscard]] Call &call(std::size_t index) const { return *m_calls.at(index); }
    [[nodiscard]] Call &lastCall() const { return *m_calls.at(m_calls.size() - 1); }

private:
    std::vector<std::shared_ptr<Call>> m_calls;
};

} // namespace quillmere::testing
