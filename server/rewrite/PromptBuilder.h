#pragma once

#include "RewriteRequest.h"

#include <QString>

namespace quillmere::server {

// The two chat messages that carry a writing request to a model.
struct ChatPrompt {
    QString system;
    QString user;
};

// Expects a request whose codes passed validateActions.
[[nodiscard]] ChatPrompt buildChatPrompt(const RewriteRequest &request);

} // namespace quillmere::server
