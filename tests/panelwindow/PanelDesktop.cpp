/*
 * Sets up and observes the X11 desktop that the panel window tests run on. It opens an editor with
 * a word selected, grabs and optionally saves screenshots, changes openbox's top margin through a
 * copied configuration, runs picom as a compositor while a Picom object lives, and shows a
 * one-colour window under everything else. Waits go through runUntil, so each step returns only
 * once the desktop shows the change or the wait gives up. reserveTop needs windowManagerConfigHome
 * set first; when it is empty, reserveTop returns false.
 */
#include "PanelDesktop.h"

#include "platform/Accessibility.h"
#include "platform/linux/XcbCompositor.h"
#include "support/EventLoop.h"
#include "support/desktop/DesktopApplication.h"
#include "support/desktop/Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

namespace quillmere::testing {

std::unique_ptr<desktop::DesktopApplication> openEditorWithFirstWordSelected(const QTemporaryDir &files,
                                                                             platform::Accessibility &accessibility)
{
    auto editor =
        desktop::startTextEditor(desktop::writeFile(files, QStringLiteral("text.txt"), "teh cat sat on the mat"));
    // Each step stops at the first failure, and the null result tells the caller that the editor
    // never got ready.
    if (!editor->waitForWindow() || !editor->focus() || !desktop::keyboard::selectFirstWord())
        return nullptr;
    // Settled once its text is loaded and the word selected: it takes the focus no more.
    if (!runUntil([&] {
            const std::optional<platform::FocusedText> focused = accessibility.focusedText();
            return focused && focused->selection == QStringLiteral("teh");
        }))
        return nullptr;
    return editor;
}

QImage PanelDesktop::screenshot()
{
    // Window id 0 grabs the whole screen, and converting to RGB32 gives every shot one format, so
    // pixels from two shots compare directly.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void PanelDesktop::keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUILLMERE_PANEL_SHOTS");
    // With the variable unset or empty nothing is saved. Otherwise the folder is made as needed
    // and the shot is written as name.png.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool PanelDesktop::reserveTop(int top)
{
    // Openbox counts its margins out of the work area, which is what Qt's available geometry reads.
    QFile system(QStringLiteral("/etc/xdg/openbox/rc.xml"));
    if (windowManagerConfigHome.isEmpty() || !system.open(QIODevice::ReadOnly))
        return false;
    QString config = QString::fromUtf8(system.readAll());
    // The non-greedy match spans line breaks but stops at the first closing tag. With top 30 the
    // block becomes a 30 pixel top margin and 0 on the other three sides. A file without a margins
    // element is written back unchanged.
    config.replace(
        QRegularExpression(QStringLiteral("<margins>.*?</margins>"), QRegularExpression::DotMatchesEverythingOption),
        QStringLiteral("<margins><top>%1</top><bottom>0</bottom><left>0</left><right>0</right></margins>").arg(top));
    const QString folder = windowManagerConfigHome + QStringLiteral("/openbox");
    QDir().mkpath(folder);
    QFile own(folder + QStringLiteral("/rc.xml"));
    if (!own.open(QIODevice::WriteOnly) || own.write(config.toUtf8()) < 0)
        return false;
    own.close();
    // Reconfiguring makes openbox reread the copy; the wait then lasts until Qt's available area
    // starts at `top`, for example 30 after reserveTop(30).
    if (desktop::runTool(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}).exitCode != 0)
        return false;
    return runUntil([top] { return QGuiApplication::primaryScreen()->availableGeometry().top() == top; });
}

Picom::Picom()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // No configuration: no shadows or fading of its own, the panel draws its shadow itself.
    m_process.start(QStringLiteral("picom"), {QStringLiteral("--config"), QStringLiteral("/dev/null"),
                                              QStringLiteral("--backend"), QStringLiteral("xrender")});
    // Running is not yet compositing: it takes the screen's compositing selection a moment later.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // If picom did not start, or this is not an X11 application, m_compositing stays false and
    // started() reports false.
    if (!m_process.waitForStarted() || x11 == nullptr)
        return;
    const platform::XcbCompositor compositor(x11->connection());
    // The wait ends when the compositing selection is taken or picom exits. It counts as
    // compositing only if picom is still running then, so a picom that dies at once is not
    // reported as started.
    m_compositing = runUntil([&] { return compositor.isCompositing() || m_process.state() != QProcess::Running; }) &&
                    m_process.state() == QProcess::Running;
}

std::unique_ptr<Picom> Picom::startedIf(bool composited)
{
    return composited ? std::make_unique<Picom>() : nullptr;
}

Picom::~Picom()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // If picom has not ended five seconds after terminate, it is killed, so no compositor outlives
    // the object.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

Backdrop::Backdrop(QColor color) : m_color(color)
{
    // Staying at the bottom and refusing focus lets the test windows stack above it without it
    // taking the keyboard.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
}

void Backdrop::paintEvent(QPaintEvent * /*event*/)
{
    QPainter(this).fillRect(QRect(QPoint(), size()), m_color);
}

} // namespace quillmere::testing
