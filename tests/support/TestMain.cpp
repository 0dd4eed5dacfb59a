// Every test binary runs with its own temporary HOME and XDG directories, so no test can
// touch a real user profile, and with a Qt application object for the event loop.

#include "TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    quillmere::testing::IsolatedEnvironment environment;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
