// The panel window's tests run on the desktop with-desktop.sh starts; they need a graphical
// application object and the panel's QML module.

#include "PanelDesktop.h"

#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

int main(int argc, char **argv)
{
    // The window manager reads its configuration from the desktop's own folders.
    quillmere::testing::PanelDesktop::windowManagerConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    quillmere::testing::IsolatedEnvironment environment;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
