#include "QuickPanelWindow.h"

#include "PanelFrameState.h"

#include "panel/PanelLogging.h"
#include "platform/Compositor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace quillmere::panel::qml {

namespace {

PanelKey panelKeyFor(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return event.modifiers().testFlag(Qt::ControlModifier) ? PanelKey::insertKey : PanelKey::returnKey;
    case Qt::Key_Escape:
        return PanelKey::escape;
    case Qt::Key_Down:
        return PanelKey::down;
    case Qt::Key_Up:
        return PanelKey::up;
    default:
        return PanelKey::other;
    }
}

// More than any burst of resizes has on the way at once.
constexpr std::size_t requestedFramesKept = 32;

} // namespace

QuickPanelWindow::QuickPanelWindow(QQuickWindow *window, PanelFrameState &frameState, platform::Compositor &compositor,
                                   const QRect &frame, PanelSurfaceEvents events)
    : m_window(window), m_frameState(frameState), m_compositor(compositor), m_events(std::move(events)), m_frame(frame)
{
    // A utility window: kept out of taskbars and window switching, and above the others. It takes
    // the keyboard only once the controller says so (the copy keys must reach the window in front).
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    if (m_frameState.translucent()) {
        QSurfaceFormat format = m_window->format();
        format.setAlphaBufferSize(8);
        m_window->setFormat(format);
    }
    m_window->setGeometry(windowGeometryFor(frame));
    m_window->installEventFilter(this);
    connect(m_window.get(), &QWindow::activeChanged, this, &QuickPanelWindow::activeChanged);
    connect(m_window.get(), &QWindow::widthChanged, this, &QuickPanelWindow::sizeChanged);
    connect(m_window.get(), &QWindow::heightChanged, this, &QuickPanelWindow::sizeChanged);
    // x, y, width and height change one by one: look once they have all arrived.
    m_frameCheck.setSingleShot(true);
    m_frameCheck.setInterval(0);
    connect(&m_frameCheck, &QTimer::timeout, this, &QuickPanelWindow::reportForeignFrame);
    for (const auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(m_window.get(), changed, &m_frameCheck, qOverload<>(&QTimer::start));
    sizeChanged();
}

QuickPanelWindow::~QuickPanelWindow()
{
    // Hiding it moves the keyboard away: that is no news to anyone any more.
    m_window->removeEventFilter(this);
    disconnect(m_window.get(), nullptr, this, nullptr);
    m_window->hide();
}

void QuickPanelWindow::setFrame(const QRect &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    m_requested.push_back(frame);
    if (m_requested.size() > requestedFramesKept)
        m_requested.pop_front();
    m_window->setGeometry(windowGeometryFor(frame));
}

void QuickPanelWindow::setMinimumSize(QSize size)
{
    m_window->setMinimumSize(size + QSize(2 * margin(), 2 * margin()));
}

void QuickPanelWindow::setPresentation(const PanelPresentation &presentation)
{
    m_frameState.setPresentation(presentation.scale, presentation.opacity);
}

void QuickPanelWindow::show()
{
    m_window->show();
    sizeChanged();
}

void QuickPanelWindow::takeKeyboard()
{
    m_window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    m_window->requestActivate();
}

void QuickPanelWindow::deliverKeys(const QList<platform::HeldKey> &keys)
{
    for (const platform::HeldKey &key : keys) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }
}

bool QuickPanelWindow::hasKeyboard() const
{
    return m_window->isActive();
}

quint64 QuickPanelWindow::windowId() const
{
    return m_window->winId();
}

bool QuickPanelWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::KeyPress) {
        const PanelKey key = panelKeyFor(*static_cast<QKeyEvent *>(event));
        if (key != PanelKey::other && m_events.keyPressed(key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

int QuickPanelWindow::margin() const
{
    return m_frameState.shadowMargin();
}

QRect QuickPanelWindow::windowGeometryFor(const QRect &frame) const
{
    return frame.adjusted(-margin(), -margin(), margin(), margin());
}

void QuickPanelWindow::activeChanged()
{
    if (m_window->isActive()) {
        m_hadKeyboard = true;
        m_events.keyboardTaken();
    } else if (m_hadKeyboard) {
        m_hadKeyboard = false;
        m_events.keyboardLost();
    }
}

void QuickPanelWindow::sizeChanged()
{
    if (!m_frameState.translucent() || !m_window->isVisible())
        return;
    const QSize size = m_window->size();
    // The pointer passes through the shadow, except for a border along the panel for resizing.
    const int border = m_frameState.resizeBorder();
    const QRect takesPointer =
        QRect(QPoint(), size).adjusted(margin() - border, margin() - border, border - margin(), border - margin());
    if (!m_compositor.setInputRegion(m_window->winId(), {takesPointer}))
        qCDebug(lcPanel) << "the desktop cannot shape input: the panel's shadow takes the pointer";
}

void QuickPanelWindow::reportForeignFrame()
{
    const QRect frame = m_window->geometry().adjusted(margin(), margin(), -margin(), -margin());
    if (frame == m_frame) {
        // The frame asked for last has arrived, and every one before it.
        m_requested.clear();
        return;
    }
    // A late notice of a frame asked for before the last one.
    const auto echo = std::find(m_requested.begin(), m_requested.end(), frame);
    if (echo != m_requested.end()) {
        m_requested.erase(m_requested.begin(), echo + 1);
        return;
    }
    m_requested.clear();
    m_frame = frame;
    m_events.frameChangedElsewhere(frame);
}

} // namespace quillmere::panel::qml
