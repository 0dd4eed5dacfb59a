/*
 * Runs the account commands through asynchronous service calls, and each command ends by calling
 * done with 0 on success or 1 on failure. login chains two requests: it asks for an e-mail code,
 * then reads the code from the terminal and verifies it. logout waits for sign-out, and whoami
 * asks the backend client for its current session. Whenever the auth service signals that a
 * session was not remembered, its message goes to standard error.
 */
#include "AccountCommands.h"

#include "account/AuthBackend.h"
#include "account/AuthService.h"

using namespace Qt::StringLiterals;

namespace quillmere::cli {

AccountCommands::AccountCommands(account::AuthService &auth, account::AuthBackend &client, Console &console,
                                 QObject *parent)
    : QObject(parent), m_auth(auth), m_client(client), m_console(console)
{
    // The connection uses this object as its context, so it is dropped when the commands object is
    // destroyed.
    connect(&m_auth, &account::AuthService::sessionNotRemembered, this,
            [this](const QString &message) { m_console.err << message << Qt::endl; });
}

void AccountCommands::login(const QString &email, std::function<void(int)> done)
{
    // Any result other than codeSent counts as a failure, and its failure description is printed.
    m_auth.sendEmailCode(email, this, [this, done](const account::AuthResult &sent) {
        if (sent.kind() != account::AuthResult::Kind::codeSent) {
            m_console.err << sent.failure()->description() << Qt::endl;
            done(1);
            return;
        }
        // The prompt uses the address from the result, not the one typed. It goes to standard
        // error without a line break and is flushed, so standard output holds only the answer.
        const QString address = sent.email();
        m_console.err << u"We sent a sign-in code to %1. Code: "_s.arg(address) << Qt::flush;
        // Blocks until a line is typed. At the end of input the code is empty, and it is still
        // sent for verification.
        const QString code = Console::readLine();
        m_auth.verifyEmailCode(address, code, this, [this, done](const account::AuthResult &verified) {
            if (verified.kind() != account::AuthResult::Kind::signedIn) {
                m_console.err << verified.failure()->description() << Qt::endl;
                done(1);
                return;
            }
            const account::AuthUser user = verified.session()->user;
            // Falls back to the account id when the user has no e-mail.
            m_console.out << u"Signed in as %1."_s.arg(user.email.value_or(user.id)) << Qt::endl;
            done(0);
        });
    });
}

void AccountCommands::logout(std::function<void(int)> done)
{
    // The callback receives no result, so logout always exits 0.
    m_auth.signOut(this, [this, done] {
        m_console.out << u"Signed out."_s << Qt::endl;
        done(0);
    });
}

void AccountCommands::whoami(std::function<void(int)> done)
{
    // The client's own view: it waits for the stored session and renews an expired one.
    m_client.currentSession(this, [this, done](const account::AuthBackend::SessionOutcome &outcome) {
        // Any outcome that does not hold an AuthSession is reported as not signed in, with exit
        // status 1.
        if (const auto *session = std::get_if<account::AuthSession>(&outcome)) {
            m_console.out << session->user.email.value_or(session->user.id) << Qt::endl;
            done(0);
            return;
        }
        m_console.out << u"Not signed in."_s << Qt::endl;
        done(1);
    });
}

} // namespace quillmere::cli
