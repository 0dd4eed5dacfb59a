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
#include "style/Theme.h"

#include <QNetworkAccessManager>

#include <memory>
#include <optional>
#include <variant>

namespace quillmere::app {

// The client's long-lived services, made once and wired to each other: the application, the
// command line and the view tests all start here. One clock and one set of platform facilities
// (the system's, or fakes in tests) serve them all.
class ApplicationServices {
public:
    // The services, or why the backend configuration cannot be used; backendOverride replaces the
    // configured backend address.
    [[nodiscard]] static std::variant<std::unique_ptr<ApplicationServices>, QString>
    create(platform::PlatformServices services, const std::optional<QUrl> &backendOverride = std::nullopt);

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
    style::Theme theme;

private:
    ApplicationServices(platform::PlatformServices services, backend::APIConfig apiConfig);
};

} // namespace quillmere::app
