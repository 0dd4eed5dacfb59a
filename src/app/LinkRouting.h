#pragma once

#include <QString>
#include <QUrl>

namespace quillmere::app {

// Where a link handed to the application leads.
struct LinkRoute {
    enum class Kind {
        ignore,         // another scheme: not ours
        malformed,      // a quillmere: link that is no valid URL
        openMainWindow, // a quillmere: link for anything but signing in
        completeSignIn, // quillmere://auth-callback…: the main window, then the account service
    };
    Kind kind = Kind::ignore;
    QUrl url;
};

// The scheme is compared exactly ("quillmere", lower case), as the desktop registers it.
[[nodiscard]] LinkRoute routeLink(const QString &link);

} // namespace quillmere::app
