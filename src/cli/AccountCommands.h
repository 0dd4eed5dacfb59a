#pragma once

#include "Console.h"

#include <QObject>

#include <functional>

namespace quillmere::account {
class AuthBackend;
class AuthService;
} // namespace quillmere::account

namespace quillmere::cli {

// `login`, `logout` and `whoami` over the account service; each calls done with the exit status.
class AccountCommands : public QObject {
    Q_OBJECT
public:
    AccountCommands(account::AuthService &auth, account::AuthBackend &client, Console &console,
                    QObject *parent = nullptr);

    void login(const QString &email, std::function<void(int)> done);
    void logout(std::function<void(int)> done);
    void whoami(std::function<void(int)> done);

private:
    account::AuthService &m_auth;
    account::AuthBackend &m_client;
    Console &m_console;
};

} // namespace quillmere::cli
