/*
 * Maps each AuthError to its localised user-facing text through Quillmere::tr.
 */
#include "AuthError.h"
#include "text/Translation.h"

namespace quillmere::account {

QString description(AuthError error)
{
    // Literal keys so that lupdate finds them.
    switch (error) {
    case AuthError::invalidEmail:
        return Quillmere::tr("That email address doesn't look right.");
    case AuthError::invalidOTPCode:
        return Quillmere::tr("Enter the 6-digit code from the email we sent you.");
    case AuthError::invalidCallbackURL:
        return Quillmere::tr("Sign-in link is invalid or has expired.");
    case AuthError::googleNotConfigured:
        return Quillmere::tr("Google sign-in isn't available right now. Use Apple or email.");
    case AuthError::googleNoIDToken:
        return Quillmere::tr("Google sign-in didn't return the expected credentials. Try again.");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; the
    // caller then gets an empty string.
    return {};
}

} // namespace quillmere::account
