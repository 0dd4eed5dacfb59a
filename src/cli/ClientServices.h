#pragma once

#include "account/AuthClient.h"
#include "account/AuthService.h"
#include "account/GoogleSignInClient.h"
#include "backend/AIService.h"
#include "backend/APIConfig.h"
#include "backend/BackendHeaders.h"
#include "backend/DeviceIdentifier.h"
#include "dictation/TranscriptionService.h"
#include "model/AppStore.h"
#include "platform/PlatformServices.h"

#include <QNetworkAccessManager>

#include <memory>
#include <variant>

namespace quillmere::cli {

// Everything the commands use, wired as the application wires it, on this desktop's facilities.
class ClientServices {
public:
    // The services, or why the configuration cannot be used.
    [[nodiscard]] static std::variant<std::unique_ptr<ClientServices>, QString>
    create(const std::optional<QUrl> &backendOverride);

    platform::PlatformServices platform;
    backend::APIConfig config;
    QNetworkAccessManager network;
    backend::DeviceIdentifier deviceIdentifier;
    account::AuthClient authClient;
    account::GoogleSignInClient google;
    account::AuthService auth;
    backend::BackendHeaders headers;
    backend::AIService ai;
    dictation::TranscriptionService transcription;
    model::AppStore store;

private:
    ClientServices(platform::PlatformServices services, backend::APIConfig apiConfig);
};

} // namespace quillmere::cli
