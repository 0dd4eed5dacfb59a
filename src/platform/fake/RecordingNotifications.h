/*
 * Appends each summary and body pair to shown, in call order, so a test can compare them against
 * expected Shown values.
 */
#pragma once

#include "platform/Notifications.h"

#include <QList>

namespace quillmere::platform {

// Keeps the messages instead of showing them.
class RecordingNotifications final : public Notifications {
public:
    struct Shown {
        QString summary;
        QString body;

        // Defaulted equality compares summary and body, so a whole list can be checked with one
        // comparison.
        friend bool operator==(const Shown &, const Shown &) = default;
    };

    QList<Shown> shown;

    void show(const QString &summary, const QString &body) override { shown.append({summary, body}); }
};

} // namespace quillmere::platform
