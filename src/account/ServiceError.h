#pragma once

#include <QString>

namespace quillmere::account {

// A failure of the hosted backend's auth service or of the way to it.
struct ServiceError {
    enum class Kind {
        network,       // no connection, or it broke
        timedOut,      // no answer within the request's time limit
        refused,       // the service answered with an error status
        invalidAnswer, // an answer we cannot read, or a link that carries no usable session
        noSession,     // nobody is signed in
    };

    Kind kind = Kind::network;
    int status = 0;  // HTTP status with `refused`
    QString code;    // the service's machine-readable error, when it gave one
    QString message; // the service's or the network's own text

    [[nodiscard]] QString description() const { return message; }
    // The refresh token or the session is dead: trying again cannot help.
    [[nodiscard]] bool isRejection() const { return kind == Kind::refused && (status == 400 || status == 401); }
};

} // namespace quillmere::account
