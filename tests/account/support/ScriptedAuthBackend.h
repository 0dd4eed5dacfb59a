/*
 * Each overridden call appends a line to calls and, except start, queues done with the matching
 * scripted field through a zero-delay timer on context. Answers therefore arrive on a later
 * event-loop pass, not inside the call. Tests set the fields before calling. report emits
 * authStateChanged at once.
 */
#pragma once

#include "account/AuthBackend.h"

#include <QStringList>
#include <QTimer>

namespace quillmere::testing {

// A backend client that answers as the test scripts it and records what it was asked.
class ScriptedAuthBackend final : public account::AuthBackend {
public:
    // What was asked, in order: "sendEmailCode ada@example.com", "verifyEmailCode ada@example.com 123456", …
    QStringList calls;

    // Passed to done unchanged: empty for success, or the error to report.
    std::optional<account::ServiceError> sendError;
    // The outcomes default to a default ServiceError, not a session, so an unscripted call does
    // not sign in.
    VerifyOutcome verifyAnswer = account::ServiceError{};
    SessionOutcome idTokenAnswer = account::ServiceError{};
    SessionOutcome urlAnswer = account::ServiceError{};
    std::optional<account::ServiceError> signOutError;
    // Null: currentSession never answers, like a client stuck on the network.
    std::optional<SessionOutcome> currentAnswer = SessionOutcome(account::ServiceError{});

    void report(account::AuthChangeEvent event, const std::optional<account::AuthSession> &session)
    {
        Q_EMIT authStateChanged(event, session);
    }

    void start() override { calls << QStringLiteral("start"); }
    void sendEmailCode(const QString &email, QObject *context, Completion done) override
    {
        calls << QStringLiteral("sendEmailCode ") + email;
        answer(context, done, sendError);
    }
    void verifyEmailCode(const QString &email, const QString &code, QObject *context,
                         std::function<void(VerifyOutcome)> done) override
    {
        calls << QStringLiteral("verifyEmailCode %1 %2").arg(email, code);
        answer(context, done, verifyAnswer);
    }
    void signInWithIdToken(const QString &idToken, const QString &accessToken, QObject *context,
                           std::function<void(SessionOutcome)> done) override
    {
        calls << QStringLiteral("signInWithIdToken %1 %2").arg(idToken, accessToken);
        answer(context, done, idTokenAnswer);
    }
    void sessionFromUrl(const QUrl &url, QObject *context, std::function<void(SessionOutcome)> done) override
    {
        calls << QStringLiteral("sessionFromUrl ") + url.toString();
        answer(context, done, urlAnswer);
    }
    void signOut(QObject *context, Completion done) override
    {
        calls << QStringLiteral("signOut");
        answer(context, done, signOutError);
    }
    void currentSession(QObject *context, std::function<void(SessionOutcome)> done) override
    {
        calls << QStringLiteral("currentSession");
        if (currentAnswer)
            answer(context, done, *currentAnswer);
    }

private:
    // done and value are captured by copy, so changing a field after the call does not change an
    // answer already queued. If context is destroyed before the timer fires, done is never called.
    template <typename Done, typename Value> static void answer(QObject *context, Done done, Value value)
    {
        QTimer::singleShot(0, context, [done, value] { done(value); });
    }
};

} // namespace quillmere::testing
