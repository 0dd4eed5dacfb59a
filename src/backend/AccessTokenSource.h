#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace quillmere::backend {

// Who can vouch for the user: the account service gives its access token, if it has one.
class AccessTokenSource {
public:
    virtual ~AccessTokenSource() = default;

    // Calls done once on the thread of context (unless context is gone by then) with the
    // signed-in user's access token, or a null string when there is none.
    virtual void accessToken(QObject *context, std::function<void(const QString &token)> done) = 0;
};

} // namespace quillmere::backend
