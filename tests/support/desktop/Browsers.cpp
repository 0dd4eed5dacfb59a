/*
 * Starts Firefox ESR and Chromium as DesktopApplications, Firefox configured through a user.js
 * written into its profile and Chromium through command-line switches.
 */
#include "Browsers.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

namespace {
// Firefox reads user.js at startup: HTTP, SSL and SOCKS proxies all point at loopback port 9 with
// no exempt hosts, DNS is off, and the default-browser check, welcome pages, data reporting and
// automatic updates are turned off.
const char firefoxPreferences[] = R"(user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", 9);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", 9);
user_pref("network.proxy.socks", "127.0.0.1");
user_pref("network.proxy.socks_port", 9);
user_pref("network.proxy.no_proxies_on", "");
user_pref("network.dns.disabled", true);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("app.update.auto", false);
)";
} // namespace

std::unique_ptr<DesktopApplication> startFirefox(const QString &profileDirectory, const QString &url)
{
    QDir().mkpath(profileDirectory);
    QFile preferences(QDir(profileDirectory).filePath(u"user.js"_s));
    // When user.js cannot be written, nothing is started and null is returned.
    if (!preferences.open(QIODevice::WriteOnly) || preferences.write(firefoxPreferences) < 0)
        return nullptr;
    preferences.close();
    // --no-remote keeps the URL from going to a Firefox that is already running, and --profile
    // uses the folder prepared above.
    return std::make_unique<DesktopApplication>(
        u"firefox-esr"_s, QStringList{u"--no-remote"_s, u"--kiosk"_s, u"--profile"_s, profileDirectory, url});
}

// The profile folder is not created here. The proxy switch sends every request to loopback port 9,
// background networking, component updates and sync are off, and the basic password store keeps
// Chromium away from the desktop keyring.
std::unique_ptr<DesktopApplication> startChromium(const QString &profileDirectory, const QString &url)
{
    // As root it runs only without its sandbox; its page content joins the accessibility bus only
    // when asked.
    return std::make_unique<DesktopApplication>(
        u"chromium"_s,
        QStringList{u"--no-sandbox"_s, u"--force-renderer-accessibility"_s, u"--user-data-dir="_s + profileDirectory,
                    u"--no-first-run"_s, u"--kiosk"_s, u"--proxy-server=127.0.0.1:9"_s,
                    u"--disable-background-networking"_s, u"--disable-component-update"_s, u"--disable-sync"_s,
                    u"--password-store=basic"_s, url});
}

} // namespace quillmere::testing::desktop
