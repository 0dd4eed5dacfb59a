#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

// Collects what is logged in the categories under one prefix, at one level and above, while it
// lives, and still passes it on. Debug and info are switched on for the capture's lifetime. One
// capture at a time (the handler is global).
class LogCapture {
public:
    explicit LogCapture(const char *categoryPrefix = "quillmere.", QtMsgType lowest = QtDebugMsg)
        : m_prefix(categoryPrefix), m_lowest(lowest)
    {
        s_current = this;
        if (lowest == QtDebugMsg || lowest == QtInfoMsg)
            QLoggingCategory::setFilterRules(QStringLiteral("quillmere.*=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        if (m_lowest == QtDebugMsg || m_lowest == QtInfoMsg)
            QLoggingCategory::setFilterRules({});
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] const QStringList &messages() const { return m_messages; }
    [[nodiscard]] qsizetype countContaining(const QString &text) const
    {
        return std::count_if(m_messages.cbegin(), m_messages.cend(),
                             [&](const QString &message) { return message.contains(text); });
    }

private:
    // QtMsgType is not ordered by severity (info comes last).
    static int severity(QtMsgType type)
    {
        switch (type) {
        case QtDebugMsg:
            return 0;
        case QtInfoMsg:
            return 1;
        case QtWarningMsg:
            return 2;
        case QtCriticalMsg:
            return 3;
        case QtFatalMsg:
            return 4;
        }
        return 0;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *capture = s_current;
        if (capture && severity(type) >= severity(capture->m_lowest) && context.category &&
            qstrncmp(context.category, capture->m_prefix, qstrlen(capture->m_prefix)) == 0)
            capture->m_messages.append(message);
        if (capture && capture->m_previous)
            capture->m_previous(type, context, message);
    }

    static inline LogCapture *s_current = nullptr;
    const char *m_prefix;
    QtMsgType m_lowest;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
