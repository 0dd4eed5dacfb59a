/*
 * Keeps the keychain in step with the latest wanted session. save and remove only record the
 * wanted state and call flush. flush runs one keychain operation at a time and, when it ends,
 * flushes again if the wish changed meanwhile. A burst of saves and removes therefore settles on
 * the last one. load reports any read failure as nobody signed in.
 */
#include "SessionStorage.h"

#include "AccountLogging.h"

#include "platform/Keychain.h"
#include "text/Translation.h"

namespace quillmere::account {

using Status = platform::Keychain::Status;

SessionStorage::SessionStorage(platform::Keychain &keychain, QObject *parent) : QObject(parent), m_keychain(keychain)
{
}

void SessionStorage::load(std::function<void(std::optional<QByteArray>)> done)
{
    m_keychain.read(service, account, this, [done = std::move(done)](const platform::Keychain::ReadResult &result) {
        if (result.status == Status::ok)
            return done(result.data);
        // A missing entry is the normal signed-out case, so it is not logged.
        if (result.status != Status::notFound)
            qCInfo(lcAccount) << "the stored session cannot be read; nobody is signed in";
        done(std::nullopt);
    });
}

void SessionStorage::save(const QByteArray &data)
{
    m_wanted = data;
    m_dirty = true;
    flush();
}

void SessionStorage::remove()
{
    m_wanted.reset();
    m_dirty = true;
    flush();
}

void SessionStorage::flush()
{
    // An operation already in flight will flush again when it ends, so a change made now is not
    // lost.
    if (m_busy || !m_dirty)
        return;
    m_busy = true;
    m_dirty = false;
    // storing is captured per operation because m_wanted may change before the keychain answers.
    const bool storing = m_wanted.has_value();
    auto finished = [this, storing](Status status) {
        m_busy = false;
        if (status != Status::ok) {
            // The user is told only once per SessionStorage, not on every failed save.
            if (storing && !m_toldUser) {
                m_toldUser = true;
                qCWarning(lcAccount) << "the session cannot be stored in the keychain; it lasts for this run only";
                Q_EMIT notRemembered(
                    status == Status::unavailable
                        ? Quillmere::tr("Your sign-in can't be remembered on this computer: no keyring "
                                        "is available. You'll need to sign in again next time.")
                        : Quillmere::tr("Your sign-in can't be remembered on this computer: the keyring "
                                        "refused to store it. You'll need to sign in again next time."));
            } else if (!storing) {
                qCWarning(lcAccount) << "the stored session could not be removed from the keychain";
            }
        }
        // Picks up any save or remove that arrived meanwhile; with none, m_dirty is false and this
        // returns at once.
        flush();
    };
    if (storing)
        m_keychain.write(service, account, *m_wanted, this, std::move(finished));
    else
        m_keychain.remove(service, account, this, std::move(finished));
}

} // namespace quillmere::account
