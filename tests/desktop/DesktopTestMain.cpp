// The desktop tests need a graphical application object (the X connection, the clipboard), so
// they have their own main; the rest is as for every test binary.

#include "support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    quillmere::testing::IsolatedEnvironment environment;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
