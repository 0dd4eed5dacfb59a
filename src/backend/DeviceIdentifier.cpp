/*
 * Resolves this installation's identifier once per process: from the keychain, else from an
 * identifier left in the preferences, else a fresh upper-case UUID. Callers that arrive during a
 * resolution queue in m_waiting, and finish() answers them all and caches the value so later calls
 * return at once.
 */
#include "DeviceIdentifier.h"

#include "ObfuscatedText.h"
#include "platform/Preferences.h"

#include <QUuid>

namespace quillmere::backend {

DeviceIdentifier::DeviceIdentifier(platform::Keychain &keychain, platform::Preferences &preferences, QObject *parent)
    : QObject(parent), m_keychain(keychain), m_preferences(preferences)
{
}

void DeviceIdentifier::resolve(QObject *context, std::function<void(const QString &)> done)
{
    if (!m_cached.isEmpty()) {
        done(m_cached);
        return;
    }
    m_waiting.emplace_back(context, std::move(done));
    // Later callers only join the queue; a second keychain read running alongside could end by
    // creating two different identifiers.
    if (m_resolving)
        return;
    m_resolving = true;
    readKeychain();
}

void DeviceIdentifier::readKeychain()
{
    m_keychain.read(keychainService, keychainAccount, this, [this](const platform::Keychain::ReadResult &result) {
        // A keychain failure, or stored bytes that are not valid UTF-8, count as nothing stored.
        const QString stored =
            result.status == platform::Keychain::Status::ok ? decodeUtf8OrEmpty(result.data) : QString();
        if (!stored.isEmpty()) {
            finish(stored);
            return;
        }
        adoptPreferencesValue(result.status);
    });
}

// An identifier found only in the preferences moves into the keychain and is kept.
void DeviceIdentifier::adoptPreferencesValue(platform::Keychain::Status keychainStatus)
{
    const QString fromPreferences = m_preferences.string(preferencesKey).value_or(QString());
    if (fromPreferences.isEmpty()) {
        createNew();
        return;
    }
    // Without any secret store the preferences are the only home the identifier has: a new one
    // on every launch would make this installation a stranger to the backend each time.
    if (keychainStatus == platform::Keychain::Status::unavailable) {
        finish(fromPreferences);
        return;
    }
    m_keychain.write(keychainService, keychainAccount, fromPreferences.toUtf8(), this,
                     [this, fromPreferences](platform::Keychain::Status status) {
                         // If moving the value into the keychain fails, the preferences value is
                         // dropped and a newly created identifier takes its place.
                         if (status == platform::Keychain::Status::ok)
                             finish(fromPreferences);
                         else
                             createNew();
                     });
}

void DeviceIdentifier::createNew()
{
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_preferences.setValue(preferencesKey, identifier);
    // The outcome of the write is ignored: the identifier is already in the preferences for the
    // next launch to adopt.
    m_keychain.write(keychainService, keychainAccount, identifier.toUtf8(), this, [](platform::Keychain::Status) {});
    finish(identifier);
}

void DeviceIdentifier::finish(const QString &identifier)
{
    m_cached = identifier;
    m_resolving = false;
    // Moved out before any callback runs, so a callback that calls resolve again is answered from
    // m_cached and cannot change the list being walked.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto &[context, done] : waiting) {
        if (context)
            done(identifier);
    }
}

} // namespace quillmere::backend
