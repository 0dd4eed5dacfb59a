#pragma once

// The browsers as desktop tests and benchmarks start them: a private profile, no first-run pages,
// and off the network (every request goes to a closed port on loopback, and Firefox looks up no
// names). Their page content joins the accessibility bus when it was switched on before the start.

#include "DesktopApplication.h"

#include <QString>

#include <memory>

namespace quillmere::testing::desktop {

// Firefox ESR in kiosk mode on the URL, with its profile in profileDirectory (created).
std::unique_ptr<DesktopApplication> startFirefox(const QString &profileDirectory, const QString &url);
// Chromium in kiosk mode on the URL, with its profile in profileDirectory.
std::unique_ptr<DesktopApplication> startChromium(const QString &profileDirectory, const QString &url);

} // namespace quillmere::testing::desktop
