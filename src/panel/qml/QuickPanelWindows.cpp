/*
 * Loads PanelWindow.qml through a component built on the engine, and makes one QuickPanelWindow
 * with its own PanelFrameState for each call to create. The constructor discards a content
 * component that is not ready and loads the window component synchronously. create refuses to make
 * a window when that component is not ready. Each window receives the view model, its frame state
 * and, when set, the content as initial properties.
 */
#include "QuickPanelWindows.h"

#include "PanelFrameState.h"
#include "QuickPanelWindow.h"

#include "panel/PanelLogging.h"
#include "panel/PanelViewModel.h"
#include "platform/Compositor.h"

#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace quillmere::panel::qml {

QuickPanelWindows::QuickPanelWindows(QQmlEngine &engine, platform::Compositor &compositor, QQmlComponent *content)
    : m_window(&engine), m_content(content), m_compositor(compositor)
{
    // A null content stays null without any message; only content that is not ready is logged and
    // dropped.
    if (!m_content.isNull() && !m_content->isReady()) {
        qCCritical(lcPanel).noquote() << "the panel's content is not ready, the panel keeps its own:"
                                      << m_content->errorString();
        m_content = nullptr;
    }
    // Modules compiled into the application are found under qrc:/.
    engine.addImportPath(u"qrc:/"_s);
    m_window.loadUrl(QUrl(u"qrc:/Quillmere/Panel/PanelWindow.qml"_s), QQmlComponent::PreferSynchronous);
    if (m_window.isError())
        qCCritical(lcPanel).noquote() << "the panel window cannot be made:" << errorString();
}

std::unique_ptr<PanelSurface> QuickPanelWindows::create(PanelViewModel &viewModel, const QRect &frame,
                                                        PanelSurfaceEvents events)
{
    // Qt 6.4 crashes creating from a component that failed to compile.
    if (!m_window.isReady()) {
        qCCritical(lcPanel).noquote() << "the panel window cannot be made:" << errorString();
        return nullptr;
    }
    // Whether the frame is translucent is decided once, from the compositor, when each window is
    // made.
    auto frameState = std::make_unique<PanelFrameState>(m_compositor.isCompositing());
    QVariantMap properties{{u"viewModel"_s, QVariant::fromValue(&viewModel)},
                           {u"frameState"_s, QVariant::fromValue(frameState.get())}};
    if (!m_content.isNull())
        properties.insert(u"content"_s, QVariant::fromValue(m_content.data()));
    QObject *created = m_window.createWithInitialProperties(properties);
    // If the root object is not a QQuickWindow, it is deleted and no surface is returned.
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (window == nullptr) {
        qCCritical(lcPanel).noquote() << "the panel window cannot be made:" << errorString();
        delete created;
        return nullptr;
    }
    // Parented to the window so that it is destroyed with the window. release gives ownership to
    // that parent, and QuickPanelWindow keeps only a reference to it.
    frameState->setParent(window);
    PanelFrameState &state = *frameState.release();
    return std::make_unique<QuickPanelWindow>(window, state, m_compositor, frame, std::move(events));
}

QString QuickPanelWindows::errorString() const
{
    // The load error reported by the panel window's component.
    return m_window.errorString();
}

} // namespace quillmere::panel::qml
