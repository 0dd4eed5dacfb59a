#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

// Collects the warnings logged in one category while it lives, and still passes them on, so a test
// can check that a problem was reported exactly once. One capture at a time (the handler is global).
class WarningCapture {
public:
    explicit WarningCapture(const char *category) : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    [[nodiscard]] QStringList messages() const { return m_messages; }
    [[nodiscard]] qsizetype countContaining(const QString &text) const
    {
        return std::count_if(m_messages.cbegin(), m_messages.cend(),
                             [&](const QString &message) { return message.contains(text); });
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        WarningCapture *capture = s_current;
        if (capture && type == QtWarningMsg && context.category && qstrcmp(context.category, capture->m_category) == 0)
            capture->m_messages.append(message);
        if (capture && capture->m_previous)
            capture->m_previous(type, context, message);
    }

    static inline WarningCapture *s_current = nullptr;
    const char *m_category;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
