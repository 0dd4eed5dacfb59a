#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRasterWindow>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quillmere::platform {
class Accessibility;
}

namespace quillmere::testing {

namespace desktop {
class DesktopApplication;
}

// zenity showing "teh cat sat on the mat" in a file of `files`, "teh" selected and its window
// focused, once `accessibility` reads that selection; null when it does not get there.
std::unique_ptr<desktop::DesktopApplication> openEditorWithFirstWordSelected(const QTemporaryDir &files,
                                                                             platform::Accessibility &accessibility);

// What the panel window's tests do to the desktop around it.
class PanelDesktop {
public:
    // Where the window manager of with-desktop.sh finds its configuration.
    static inline QString windowManagerConfigHome;

    // The whole screen as it is shown now.
    static QImage screenshot();
    // Keeps a screenshot for people to look at, in $QUILLMERE_PANEL_SHOTS when set.
    static void keep(const QImage &image, const QString &name);

    // Reserves `top` pixels at the top of the screen, as a panel bar would; 0 gives them back.
    // False when the window manager did not take the new margin.
    static bool reserveTop(int top);
};

// A compositing manager (picom) for as long as it lives.
class Picom {
public:
    Picom();
    ~Picom();
    Picom(const Picom &) = delete;
    Picom &operator=(const Picom &) = delete;

    // Running and compositing the screen.
    [[nodiscard]] bool started() const { return m_compositing && m_process.state() == QProcess::Running; }
    // One for as long as the result lives when `composited`, none otherwise; started() tells.
    [[nodiscard]] static std::unique_ptr<Picom> startedIf(bool composited);

private:
    QProcess m_process;
    bool m_compositing = false;
};

// A plain window of one colour over the whole screen, under everything else: a backdrop whose
// colour a screenshot can be checked against.
class Backdrop : public QRasterWindow {
public:
    explicit Backdrop(QColor color);

    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace quillmere::testing
