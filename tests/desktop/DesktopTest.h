#pragma once

#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere::platform {

// Asks until the answer is the expected one or the time is up, for a failure to show the last
// answer.
template <typename Read, typename Expected> auto readUntil(Read read, const Expected &expected)
{
    auto answer = read();
    testing::runUntil([&] { return (answer = read()) == expected; });
    return answer;
}

// The real desktop facilities of this session, and the applications a test works with.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;

    // zenity showing the text, its window shown and focused; null when it did not come up.
    std::unique_ptr<testing::desktop::DesktopApplication> openEditor(const QString &text);

    DesktopServices services;

private:
    QTemporaryDir m_files;
};

} // namespace quillmere::platform
