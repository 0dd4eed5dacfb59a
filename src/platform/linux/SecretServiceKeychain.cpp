/*
 * Runs each keychain request as a self-deleting QtKeychain job through run, which counts open jobs
 * and delivers the result only while the caller's context object still exists. statusOf turns job
 * errors into Keychain statuses, asking the session bus whether any Secret Service exists when the
 * error is unspecific. whenIdle callbacks wait in a queue until the open-job count falls back to
 * zero.
 */
#include "SecretServiceKeychain.h"

#include "platform/PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <qt6keychain/keychain.h>

namespace quillmere::platform {

namespace {

const QString kSecretsService = QStringLiteral("org.freedesktop.secrets");

// QtKeychain reports a missing bus, a missing service and a locked store alike: ask the bus
// whether anything could answer for secrets at all.
bool secretServiceReachable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    // A service that is already running and one that D-Bus can start on demand both count as
    // reachable.
    if (bus.interface()->isServiceRegistered(kSecretsService))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kSecretsService);
}

Keychain::Status statusOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return Keychain::Status::ok;
    case QKeychain::EntryNotFound:
        return Keychain::Status::notFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Status::unavailable;
    default:
        break;
    }
    // Any other error counts as a failure of a reachable service, or as unavailable when nothing
    // on the bus could answer.
    const Keychain::Status status = secretServiceReachable() ? Keychain::Status::failed : Keychain::Status::unavailable;
    // The error text names the operation, never the secret.
    qCInfo(lcPlatform).noquote() << "keychain:" << job.errorString()
                                 << (status == Keychain::Status::unavailable ? "(no Secret Service)" : "");
    return status;
}

} // namespace

// Starts the job and calls `finish` with it once, unless `context` is gone.
template <typename JobType, typename Finish>
void SecretServiceKeychain::run(JobType *job, const QString &account, QObject *context, Finish finish)
{
    job->setAutoDelete(true);
    // With the fallback off, QtKeychain does not turn to a store of its own when the Secret
    // Service cannot be used.
    job->setInsecureFallback(false);
    job->setKey(account);
    ++m_openJobs;
    // The job is the connection's context, so the lambda is destroyed with it; jobEnded runs even
    // when the guard is null, which keeps m_openJobs matched with every start.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [this, guard = QPointer<QObject>(context), finish = std::move(finish)](QKeychain::Job *finished) {
                         if (guard)
                             finish(*static_cast<JobType *>(finished));
                         jobEnded();
                     });
    job->start();
}

void SecretServiceKeychain::jobEnded()
{
    if (--m_openJobs > 0)
        return;
    // Waiters are moved out before any is called, so a callback that starts a job or calls
    // whenIdle adds to a fresh list; with two jobs open, the first end leaves 1 and returns, and
    // the second reaches 0 and runs them.
    auto waiters = std::move(m_idleWaiters);
    m_idleWaiters.clear();
    for (auto &[context, done] : waiters) {
        if (context)
            done();
    }
}

void SecretServiceKeychain::whenIdle(QObject *context, std::function<void()> done)
{
    // With nothing open, the callback runs at once and its context is not checked.
    if (m_openJobs == 0) {
        done();
        return;
    }
    m_idleWaiters.emplace_back(context, std::move(done));
}

void SecretServiceKeychain::read(const QString &service, const QString &account, QObject *context,
                                 std::function<void(ReadResult)> done)
{
    run(new QKeychain::ReadPasswordJob(service), account, context,
        [done = std::move(done)](const QKeychain::ReadPasswordJob &job) {
            const Status status = statusOf(job);
            done({status, status == Status::ok ? job.binaryData() : QByteArray()});
        });
}

void SecretServiceKeychain::write(const QString &service, const QString &account, const QByteArray &data,
                                  QObject *context, std::function<void(Status)> done)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setBinaryData(data);
    run(job, account, context,
        [done = std::move(done)](const QKeychain::WritePasswordJob &finished) { done(statusOf(finished)); });
}

void SecretServiceKeychain::remove(const QString &service, const QString &account, QObject *context,
                                   std::function<void(Status)> done)
{
    run(new QKeychain::DeletePasswordJob(service), account, context,
        [done = std::move(done)](const QKeychain::DeletePasswordJob &job) {
            const Status status = statusOf(job);
            // Removing an item that does not exist counts as success.
            done(status == Status::notFound ? Status::ok : status);
        });
}

} // namespace quillmere::platform
