// The streamed answer on screen: the cost of appending a delta and drawing the next frame, with
// 4 K and 64 K characters already shown, in Qt Quick's software renderer. The view keeps settled
// blocks as rows of a list and redraws only the growing tail, so the two should cost about the
// same. Each iteration appends four deltas (as arrive within one frame) and draws one frame.
//
//   cmake --build build --target streaming_display_bench
//   QT_QPA_PLATFORM=offscreen build/bench/panel/streaming_display_bench

#include "StyleFixture.h"

#include "panel/StreamedText.h"

#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_Style_TestingPlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

using namespace Qt::StringLiterals;

namespace panel = quillmere::panel;

namespace {

QQmlEngine *engine = nullptr;

// Each run adds about 44 characters a frame; the text goes back to its initial length this often.
constexpr qint64 kFramesPerReset = 25;

const QString kSentence = u"The quick brown fox jumps over the lazy dog, and then it rests a while. "_s;

// Text of about `length` characters in paragraphs of a few sentences.
QString paragraphs(qsizetype length)
{
    QString text;
    while (text.size() < length) {
        for (int i = 0; i < 4; ++i)
            text += kSentence;
        text += u"\n\n"_s;
    }
    return text.left(length);
}

class StreamingView {
public:
    explicit StreamingView(qsizetype initialLength)
    {
        m_text.append(paragraphs(initialLength));
        QQmlComponent component(engine, QUrl(u"qrc:/Quillmere/Panel/StreamingTextView.qml"_s));
        m_view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"streamedText"_s, QVariant::fromValue(&m_text)}, {u"bottomInset"_s, 44}})));
        if (!m_view)
            qFatal("%s", qPrintable(component.errorString()));
        m_view->setParentItem(m_window.contentItem());
        m_view->setSize(QSizeF(440, 400));
        m_window.resize(440, 400);
        m_window.show();
        frame();
    }

    void append(const QString &piece) { m_text.append(piece); }
    // Back to the initial text, so that the measured size stays what the run says.
    void reset(qsizetype initialLength)
    {
        m_text.clear();
        m_text.append(paragraphs(initialLength));
        frame();
    }
    void frame() { (void)m_window.grabWindow(); }

private:
    panel::StreamedText m_text;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_view;
};

void appendAndFrame(benchmark::State &state)
{
    StreamingView view(state.range(0));
    const QString pieces[] = {u"The quick "_s, u"brown fox "_s, u"jumps over "_s, u"the lazy dog. "_s};
    qint64 frames = 0;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    for (auto _ : state) {
        if (frames % kFramesPerReset == kFramesPerReset - 1) {
            state.PauseTiming();
            view.reset(state.range(0));
            state.ResumeTiming();
        }
        timer.start();
        for (const QString &piece : pieces)
            view.append(piece);
        view.frame();
        elapsed += timer.nsecsElapsed();
        ++frames;
    }
    state.counters["ms_per_frame"] = double(elapsed) / 1e6 / double(frames);
}

// For orientation: one Text holding the whole answer, laid out again on every frame.
void wholeTextBaseline(benchmark::State &state)
{
    QQmlComponent component(engine);
    component.setData("import QtQuick\nText { width: 440; wrapMode: Text.Wrap }", QUrl(u"file:///baseline.qml"_s));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    QQuickWindow window;
    item->setParentItem(window.contentItem());
    window.resize(440, 400);
    window.show();
    const QString initial = paragraphs(state.range(0));
    QString text = initial;
    qint64 frames = 0;
    for (auto _ : state) {
        if (frames % kFramesPerReset == kFramesPerReset - 1)
            text = initial;
        text += u"The quick brown fox jumps over the lazy dog. "_s;
        item->setProperty("text", text);
        (void)window.grabWindow();
        ++frames;
    }
}

} // namespace

BENCHMARK(appendAndFrame)->Arg(4 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeTextBaseline)->Arg(4 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    quillmere::testing::IsolatedEnvironment environment;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(u"Basic"_s);
    QGuiApplication app(argc, argv);
    QQmlEngine qmlEngine;
    qmlEngine.addImportPath(u"qrc:/"_s);
    auto style = quillmere::testing::StyleFixture::make();
    style->provideTo(qmlEngine);
    engine = &qmlEngine;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
