// Outside an X11 session there are no desktop facilities, and the message says why. Qt's
// platform is chosen once per process, so this binary runs again on another one.

#include "support/QtPrinters.h"

#include "platform/SystemPlatform.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::platform {
namespace {

// Carries the expected refusal into a child run of this binary; its presence marks the run as that
// child.
constexpr char expectedRefusalVariable[] = "QUILLMERE_TEST_EXPECTED_REFUSAL";

TEST(DesktopServicesOutsideX11, SayWhyThereAreNone)
{
    // In the child, creating desktop services must fail with exactly the message the parent
    // passed.
    if (qEnvironmentVariableIsSet(expectedRefusalVariable)) {
        const std::variant<DesktopServices, QString> created = createDesktopServices();
        ASSERT_TRUE(std::holds_alternative<QString>(created));
        EXPECT_EQ(std::get<QString>(created), qEnvironmentVariable(expectedRefusalVariable));
        return;
    }
    const struct {
        const char *name;
        bool display;
        QString refusal;
    } sessions[] = {
        {"no display", false, u"Quillmere needs an X11 session: DISPLAY is not set."_s},
        {"another platform", true,
         u"Quillmere needs an X11 session: this session is not X11 (Qt platform \"offscreen\")."_s},
    };
    // Each session relaunches this binary with the offscreen Qt platform and the expected message,
    // and removes DISPLAY for the first. A child exit code of 0 means its assertions held, and the
    // merged output explains any failure.
    for (const auto &session : sessions) {
        SCOPED_TRACE(session.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(QString::fromLatin1(expectedRefusalVariable), session.refusal);
        if (!session.display)
            environment.remove(u"DISPLAY"_s);
        QProcess again;
        again.setProcessEnvironment(environment);
        again.setProcessChannelMode(QProcess::MergedChannels);
        // The filter limits the child to this suite, so it reaches the refusal branch and nothing
        // else.
        again.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=DesktopServicesOutsideX11.*"_s});
        ASSERT_TRUE(again.waitForFinished(60'000));
        EXPECT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
    }
}

} // namespace
} // namespace quillmere::platform
