#include "LinkRouting.h"

using namespace Qt::StringLiterals;

namespace quillmere::app {

LinkRoute routeLink(const QString &link)
{
    // QUrl lowers the scheme's case, so it is checked on the text.
    if (!link.startsWith("quillmere:"_L1))
        return {LinkRoute::Kind::ignore, {}};
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return {LinkRoute::Kind::malformed, {}};
    if (url.host() == "auth-callback"_L1)
        return {LinkRoute::Kind::completeSignIn, url};
    return {LinkRoute::Kind::openMainWindow, url};
}

} // namespace quillmere::app
