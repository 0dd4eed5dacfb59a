#pragma once

#include <QStringList>
#include <QtGlobal>

namespace quillmere::model::testing {

// Collects the warnings of one logging category while it lives (one capture at a time).
class WarningCapture {
public:
    explicit WarningCapture(const char *category);
    ~WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    const char *m_category;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

} // namespace quillmere::model::testing
