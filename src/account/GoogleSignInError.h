#pragma once

#include <QString>

namespace quillmere::account {

// A failure of the Google sign-in client, in its own error domain.
struct GoogleSignInError {
    static constexpr int failedCode = -1;
    static constexpr int cancelledCode = -5; // the user cancelled, or the flow was abandoned

    int code = failedCode;
    QString message;

    [[nodiscard]] bool isCancelled() const { return code == cancelledCode; }
    [[nodiscard]] QString description() const { return message; }
};

} // namespace quillmere::account
