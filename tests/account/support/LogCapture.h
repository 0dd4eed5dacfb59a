/*
 * Points a static pointer at the live capture, enables every quillmere.* category, and installs a
 * handler that stores those categories' messages. The handler also passes every message on to the
 * handler it replaced. The destructor restores that handler and clears the filter rules.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Every message of the application's categories while it lives, debug included (the handler is
// global: one capture at a time).
class LogCapture {
public:
    LogCapture()
    {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("quillmere.*=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules({});
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] const QStringList &messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // "quillmere." is 10 characters, so only categories starting with it are kept.
        if (s_current && context.category && qstrncmp(context.category, "quillmere.", 10) == 0)
            s_current->m_messages.append(message);
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
