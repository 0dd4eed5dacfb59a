/*
 * Builds the services in two steps. The backend configuration is read from the preferences and may
 * be given another address. Only when both steps succeed are the services made, each from the ones
 * made before it.
 */
#include "ApplicationServices.h"

namespace quillmere::app {

std::variant<std::unique_ptr<ApplicationServices>, QString>
ApplicationServices::create(platform::PlatformServices services, const std::optional<QUrl> &backendOverride)
{
    auto loaded = backend::APIConfig::load(*services.preferences);
    // A configuration problem is returned as its own text, and nothing is constructed.
    if (const auto *problem = std::get_if<QString>(&loaded))
        return *problem;
    backend::APIConfig config = std::get<backend::APIConfig>(std::move(loaded));
    if (backendOverride) {
        // setProjectUrl reports success with an empty text. Any other text becomes the result.
        if (QString problem = config.setProjectUrl(*backendOverride); !problem.isEmpty())
            return problem;
    }
    // The constructor is private, so std::make_unique cannot reach it; the pointer is made with
    // new here.
    return std::unique_ptr<ApplicationServices>(new ApplicationServices(std::move(services), std::move(config)));
}

// Members are built in the header's declaration order, not this list's. Each service here takes
// references to fields declared above it (auth to authClient and google, headers to auth).
// Reordering the header's fields would hand a service an unconstructed neighbour.
ApplicationServices::ApplicationServices(platform::PlatformServices services, backend::APIConfig apiConfig)
    : platform(std::move(services)), config(std::move(apiConfig)),
      deviceIdentifier(*platform.keychain, *platform.preferences),
      authClient(config, network, *platform.keychain, *platform.clock),
      google(*platform.urlOpener, network, *platform.clock), auth(authClient, google, config, *platform.clock),
      headers(config, deviceIdentifier, &auth, *platform.applicationInfo, *platform.clock),
      ai(config, headers, network, *platform.clock),
      transcription(config, headers, network, *platform.clock, *platform.systemLog),
      store({*platform.preferences, *platform.syncStore, *platform.autostart, *platform.applicationInfo,
             *platform.clock}),
      theme(store, *platform.desktopAppearance, *platform.preferences)
{
}

} // namespace quillmere::app
