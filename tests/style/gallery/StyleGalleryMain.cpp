// Renders the style gallery light and dark, in the two pointer-and-focus arrangements it has, to PNG
// files in a folder (default: the current one): style-gallery-{light,dark}-{buttons,rows}.png.
// Fails when a picture comes out in one colour. Run it on a real X display (with-desktop.sh): the
// offscreen platform draws with the software scene graph, which is not what users see.

#include "StyleFixture.h"

#include "style/SymbolTable.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)

using namespace Qt::StringLiterals;

namespace {

bool hasMoreThanOneColour(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    quillmere::testing::IsolatedEnvironment environment;
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_s);
    QGuiApplication::setFont(QFont(u"DejaVu Sans"_s, 10));
    const QDir folder(QCoreApplication::arguments().value(1, u"."_s));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "style_gallery: cannot make %s\n", qUtf8Printable(folder.path()));
        return 1;
    }

    auto fixture = quillmere::testing::StyleFixture::make();
    fixture->setDesktopReducesMotion(true); // the mesh stands still: the same picture every time
    QQuickView view;
    view.engine()->addImportPath(u"qrc:/"_s);
    fixture->provideTo(*view.engine());
    view.setInitialProperties({{u"symbolNames"_s, quillmere::style::symbolNames()}});
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(u"qrc:/Quillmere/Style/Testing/StyleGallery.qml"_s));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "style_gallery: %s\n", qUtf8Printable(error.toString()));
        return 1;
    }
    view.show();
    view.requestActivate();
    // Keyboard focus shows only in the active window.
    if (!QTest::qWaitForWindowActive(&view)) {
        std::fprintf(stderr, "style_gallery: the window was never activated\n");
        return 1;
    }

    QQuickItem *gallery = view.rootObject();
    // The pointer enters the window first: hovering starts only with a move inside it.
    QTest::mouseMove(&view, QPoint(1, 1));
    int status = 0;
    for (const QString &scheme : {u"light"_s, u"dark"_s}) {
        fixture->setDesktopColorScheme(scheme);
        for (const QString &showing : {u"buttons"_s, u"rows"_s}) {
            QVariant pointer;
            QMetaObject::invokeMethod(gallery, "arrange", Q_RETURN_ARG(QVariant, pointer), Q_ARG(QVariant, showing));
            QTest::mouseMove(&view, pointer.toPointF().toPoint());
            if (!QTest::qWaitFor([&] { return gallery->property("settled").toBool(); }, 5000))
                std::fprintf(stderr, "style_gallery: %s %s did not settle\n", qUtf8Printable(scheme),
                             qUtf8Printable(showing));
            const QImage image = view.grabWindow();
            const QString file = folder.filePath(u"style-gallery-%1-%2.png"_s.arg(scheme, showing));
            if (!image.save(file)) {
                std::fprintf(stderr, "style_gallery: cannot write %s\n", qUtf8Printable(file));
                status = 1;
            } else if (!hasMoreThanOneColour(image)) {
                std::fprintf(stderr, "style_gallery: %s is all one colour\n", qUtf8Printable(file));
                status = 1;
            } else {
                std::printf("%s\n", qUtf8Printable(file));
            }
        }
    }
    return status;
}
