/*
 * Routes Qt messages through the one capture held in current. Warnings whose category name equals
 * the capture's are stored, and every other message goes to the handler that was installed before.
 */
#include "LogCapture.h"

#include <cstring>

namespace quillmere::model::testing {

namespace {
WarningCapture *current = nullptr;
} // namespace

WarningCapture::WarningCapture(const char *category) : m_category(category)
{
    current = this;
    m_previous = qInstallMessageHandler(&WarningCapture::handle);
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

void WarningCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Category names are compared by content with strcmp, not by pointer.
    if (current && type == QtWarningMsg && context.category && std::strcmp(context.category, current->m_category) == 0)
        current->m_lines.append(message);
    else if (current && current->m_previous)
        current->m_previous(type, context, message);
}

} // namespace quillmere::model::testing
