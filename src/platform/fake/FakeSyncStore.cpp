/*
 * Joins each store to a shared cloud as one machine and relays every write as an external change
 * to the other machines.
 */
#include "FakeSyncStore.h"

namespace quillmere::platform {

FakeSyncStore::FakeSyncStore(std::shared_ptr<FakeSyncCloud> cloud, QObject *parent)
    : SyncStore(parent), m_cloud(std::move(cloud))
{
    m_cloud->machines.emplace_back(this);
}

void FakeSyncStore::setValue(const QString &key, const QVariant &value)
{
    m_cloud->values.insert(key, value);
    ++m_writeCount;
    for (const auto &machine : m_cloud->machines) {
        // Machines are held by QPointer, so a destroyed store reads as null and is skipped; the
        // writer itself gets no signal.
        if (machine && machine != this)
            Q_EMIT machine->changedExternally();
    }
}

void FakeSyncStore::simulateExternalChange(const QString &key, const QVariant &value)
{
    m_cloud->values.insert(key, value);
    // Unlike setValue, this leaves writeCount alone and signals only this store.
    Q_EMIT changedExternally();
}

} // namespace quillmere::platform
