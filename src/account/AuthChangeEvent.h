#pragma once

namespace quillmere::account {

// What changed about the backend session, in the vocabulary of the hosted backend's clients.
// The first event after start is always initialSession.
enum class AuthChangeEvent {
    initialSession,
    passwordRecovery,
    signedIn,
    signedOut,
    tokenRefreshed,
    userUpdated,
    userDeleted,
    mfaChallengeVerified,
};

} // namespace quillmere::account
