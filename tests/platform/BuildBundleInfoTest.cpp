/*
 * Checks the Linux bundle info reports the version the build defines for tests.
 */
#include "platform/linux/BuildBundleInfo.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(BuildBundleInfo, ReportsTheProjectVersion)
{
    EXPECT_EQ(quillmere::platform::BuildBundleInfo().shortVersion(), QStringLiteral(QUILLMERE_EXPECTED_VERSION));
}
