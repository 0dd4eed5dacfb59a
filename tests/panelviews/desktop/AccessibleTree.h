#pragma once

#include <QList>
#include <QString>

namespace quillmere::testing {

// One element of an application's accessible tree as AT-SPI shows it to assistive technology.
struct AccessibleElement {
    QString role; // AT-SPI's role name: "push button", "text", "list item"…
    QString name;
    QString description;
};

// Every element under the application of this process id, read over the AT-SPI bus on a thread of
// its own (the application may be this process, whose main thread answers the questions).
// Empty when the application is not on the bus.
[[nodiscard]] QList<AccessibleElement> accessibleTree(qint64 processId);

} // namespace quillmere::testing
