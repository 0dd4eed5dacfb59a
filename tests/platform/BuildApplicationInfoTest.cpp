/*
 * Checks the Linux application info reports the version the build defines for tests.
 */
#include "platform/linux/BuildApplicationInfo.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(BuildApplicationInfo, ReportsTheProjectVersion)
{
    EXPECT_EQ(quillmere::platform::BuildApplicationInfo().shortVersion(), QStringLiteral(QUILLMERE_EXPECTED_VERSION));
}
