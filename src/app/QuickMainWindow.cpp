#include "QuickMainWindow.h"

#include "AppLogging.h"
#include "ViewEngine.h"

#include "platform/Preferences.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>

// The window's QML module, linked in statically.
Q_IMPORT_QML_PLUGIN(Quillmere_AppPlugin)

using namespace Qt::StringLiterals;

namespace quillmere::app {

namespace {
const QUrl kWindowSource(u"qrc:/Quillmere/App/MainWindow.qml"_s);

// A frame is kept when a good part of it is on some screen: a monitor may have gone since.
bool isReachable(const QRect &frame)
{
    constexpr int minimumVisible = 100;
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QScreen *screen) {
        const QRect visible = screen->availableGeometry().intersected(frame);
        return visible.width() >= minimumVisible && visible.height() >= minimumVisible;
    });
}
} // namespace

QuickMainWindow::QuickMainWindow(ViewEngine &engine, platform::Preferences &preferences, QObject *parent)
    : MainWindow(parent), m_engine(engine), m_preferences(preferences)
{
}

QuickMainWindow::~QuickMainWindow()
{
    if (m_window) {
        m_window->removeEventFilter(this);
        if (m_window->isVisible())
            saveFrame();
    }
}

void QuickMainWindow::show()
{
    if (!m_window && !create())
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

bool QuickMainWindow::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool QuickMainWindow::create()
{
    QQmlComponent component(&m_engine, kWindowSource);
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!m_window) {
        qCCritical(lcApp).noquote() << "The main window could not be made:" << component.errorString();
        return false;
    }
    // Never larger than the screen it opens on, title bar and borders included.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize roomForTheFrame(64, 64);
    QRect centred(QPoint(), initialSize.boundedTo(available.size() - roomForTheFrame));
    centred.moveCenter(available.center());
    const std::optional<QRect> saved = savedFrame();
    m_window->setGeometry(saved && isReachable(*saved) ? *saved : centred);
    m_window->installEventFilter(this);
    // Hidden most of the time: its graphics context and scene may go while it is.
    m_window->setPersistentGraphics(false);
    m_window->setPersistentSceneGraph(false);

    // Minimising hides the window instead; done after the state change has been handled.
    connect(m_window.get(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMinimized)
            QMetaObject::invokeMethod(this, &QuickMainWindow::hide, Qt::QueuedConnection);
    });
    return true;
}

bool QuickMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window.get())
        return MainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        event->ignore();
        hide();
        return true;
    }
    // The window's own shortcuts, seen before its content. (QShortcut cannot serve a Qt Quick
    // window in a widgets application: it only matches while a widget window is active.)
    if (event->type() == QEvent::KeyPress) {
        const QKeyCombination pressed = static_cast<QKeyEvent *>(event)->keyCombination();
        if (pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Comma)) {
            Q_EMIT settingsRequested();
            return true;
        }
        if (pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Q)) {
            Q_EMIT quitRequested();
            return true;
        }
    }
    return MainWindow::eventFilter(watched, event);
}

void QuickMainWindow::hide()
{
    if (!m_window || !m_window->isVisible())
        return;
    saveFrame();
    m_window->hide();
    m_window->setWindowStates(Qt::WindowNoState);
    // Hidden for long stretches: the scene's caches can go.
    m_window->releaseResources();
}

void QuickMainWindow::saveFrame()
{
    const QRect frame = m_window->geometry();
    m_preferences.setValue(frameKey,
                           u"%1 %2 %3 %4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

std::optional<QRect> QuickMainWindow::savedFrame() const
{
    const QStringList parts = m_preferences.string(frameKey).value_or(QString()).split(u' ');
    if (parts.size() != 4)
        return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool isNumber = false;
        values[i] = parts[i].toInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    return frame.width() > 0 && frame.height() > 0 ? std::optional(frame) : std::nullopt;
}

} // namespace quillmere::app
