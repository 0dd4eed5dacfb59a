/*
 * Keeps preferences in a QVariantMap, so stored values read back at once without a backing file.
 * storeValue counts each store in writeCount; removals and replaceStoredValues are not counted.
 */
#pragma once

#include "platform/Preferences.h"

namespace quillmere::platform {

class MemoryPreferences final : public Preferences {
public:
    [[nodiscard]] QVariantMap storedValues() const { return m_values; }
    void replaceStoredValues(QVariantMap values) { m_values = std::move(values); }
    [[nodiscard]] int writeCount() const { return m_writeCount; }

protected:
    [[nodiscard]] QVariant storedValue(const QString &key) const override { return m_values.value(key); }
    void storeValue(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
        // Each store is counted, even one that writes an unchanged value.
        ++m_writeCount;
    }
    void removeValue(const QString &key) override { m_values.remove(key); }

private:
    QVariantMap m_values;
    int m_writeCount = 0;
};

} // namespace quillmere::platform
