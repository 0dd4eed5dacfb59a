/*
 * Builds the platform facilities once at start: either the Linux implementations, or in-memory and
 * recording fakes when the environment asks for them. Each facility lands in its own owning
 * pointer in the returned PlatformServices, which the caller then owns.
 */
#include "PlatformServices.h"

#include "PlatformLogging.h"
#include "QtClock.h"
#include "fake/CapturedSystemLog.h"
#include "fake/FakeApplicationInfo.h"
#include "fake/FakeAutostart.h"
#include "fake/FakeSyncStore.h"
#include "fake/ManualClock.h"
#include "fake/MemoryKeychain.h"
#include "fake/MemoryPreferences.h"
#include "fake/RecordingUrlOpener.h"
#include "linux/BuildApplicationInfo.h"
#include "linux/DesktopUrlOpener.h"
#include "linux/FilePreferences.h"
#include "linux/SecretServiceKeychain.h"
#include "linux/SyncFolderStore.h"
#include "linux/SyslogSystemLog.h"
#include "linux/XdgAutostart.h"

#include <QCoreApplication>

namespace quillmere::platform {

namespace {
// The folder the user chose for sync; the environment wins so a second profile can be tried.
QString syncFolder(const Preferences &preferences)
{
    // An empty variable counts as unset, so the stored preference is used instead; a preference
    // that is absent or not text gives an empty path.
    const QString fromEnvironment = qEnvironmentVariable("QUILLMERE_SYNC_FOLDER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return preferences.string(QStringLiteral("syncFolder")).value_or(QString());
}
} // namespace

PlatformServices PlatformServices::create()
{
    // Only the exact value "fake" switches over; any other value, or none, builds the real
    // services.
    if (qEnvironmentVariable("QUILLMERE_PLATFORM") == QLatin1StringView("fake")) {
        qCInfo(lcPlatform) << "using the fake platform (QUILLMERE_PLATFORM=fake)";
        return createFakes();
    }
    PlatformServices services;
    services.clock = std::make_unique<QtClock>();
    // Preferences must exist before the sync store, whose folder is read from them on the next
    // line.
    services.preferences = std::make_unique<FilePreferences>(FilePreferences::defaultFilePath());
    services.syncStore = std::make_unique<SyncFolderStore>(syncFolder(*services.preferences));
    // The executable's path comes from QCoreApplication, so a QCoreApplication must already exist
    // when this runs.
    services.autostart = std::make_unique<XdgAutostart>(XdgAutostart::defaultAutostartDirectory(),
                                                                 QCoreApplication::applicationFilePath());
    services.applicationInfo = std::make_unique<BuildApplicationInfo>();
    services.keychain = std::make_unique<SecretServiceKeychain>();
    services.systemLog = std::make_unique<SyslogSystemLog>();
    services.urlOpener = std::make_unique<DesktopUrlOpener>();
    return services;
}

PlatformServices PlatformServices::createFakes()
{
    PlatformServices services;
    // The fakes still use the real clock, so timing in this mode follows system time.
    services.clock = std::make_unique<QtClock>();
    services.preferences = std::make_unique<MemoryPreferences>();
    services.syncStore = std::make_unique<FakeSyncStore>();
    services.autostart = std::make_unique<FakeAutostart>();
    services.applicationInfo = std::make_unique<FakeApplicationInfo>();
    services.keychain = std::make_unique<MemoryKeychain>();
    services.systemLog = std::make_unique<CapturedSystemLog>();
    services.urlOpener = std::make_unique<RecordingUrlOpener>();
    return services;
}

} // namespace quillmere::platform
