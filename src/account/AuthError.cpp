#include "AuthError.h"

#include <QCoreApplication>

namespace quillmere::account {

QString description(AuthError error)
{
    // Literal keys so that lupdate finds them.
    switch (error) {
    case AuthError::invalidEmail:
        return QCoreApplication::translate("Quillmere", "That email address doesn't look right.");
    case AuthError::invalidOTPCode:
        return QCoreApplication::translate("Quillmere", "Enter the 6-digit code from the email we sent you.");
    case AuthError::invalidCallbackURL:
        return QCoreApplication::translate("Quillmere", "Sign-in link is invalid or has expired.");
    case AuthError::googleNotConfigured:
        return QCoreApplication::translate("Quillmere",
                                           "Google sign-in isn't available right now. Use Apple or email.");
    case AuthError::googleNoIDToken:
        return QCoreApplication::translate("Quillmere",
                                           "Google sign-in didn't return the expected credentials. Try again.");
    }
    return {};
}

} // namespace quillmere::account
