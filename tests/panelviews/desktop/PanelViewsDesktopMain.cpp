// The panel views' desktop tests run on the desktop with-desktop.sh starts, with accessibility on
// for this process as assistive technology would have it.

#include "../../panelwindow/PanelDesktop.h"

#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

int main(int argc, char **argv)
{
    quillmere::testing::PanelDesktop::windowManagerConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    quillmere::testing::IsolatedEnvironment environment;
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
