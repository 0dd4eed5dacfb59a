/*
 * Gives each desktop test the session's real services, failing the test at setup with the creation
 * error's text when they cannot be made. openEditor writes the text to a file in the fixture's
 * temporary directory and opens zenity on it. It adds a failure and returns null when the file
 * cannot be written or the window does not show or get focus.
 */
#include "DesktopTest.h"

#include <QFile>

namespace quillmere::platform {

void DesktopTest::SetUp()
{
    std::variant<DesktopServices, QString> created = createDesktopServices();
    ASSERT_TRUE(std::holds_alternative<DesktopServices>(created)) << std::get<QString>(created).toStdString();
    services = std::move(std::get<DesktopServices>(created));
}

std::unique_ptr<testing::desktop::DesktopApplication> DesktopTest::openEditor(const QString &text)
{
    // This counter is shared by every test in the process, so two editors opened in one test get
    // different files.
    static int opened = 0;
    const QString path = m_files.filePath(QStringLiteral("text-%1.txt").arg(++opened));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return nullptr;
    }
    file.close();
    auto editor = testing::desktop::startTextEditor(path);
    if (!editor->waitForWindow()) {
        ADD_FAILURE() << "zenity showed no window";
        return nullptr;
    }
    if (!editor->focus()) {
        ADD_FAILURE() << "the window manager did not focus zenity's window";
        return nullptr;
    }
    return editor;
}

} // namespace quillmere::platform
