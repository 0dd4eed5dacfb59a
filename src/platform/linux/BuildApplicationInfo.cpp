/*
 * Returns the version string compiled in through QUILLMERE_VERSION.
 */
#include "BuildApplicationInfo.h"

namespace quillmere::platform {

QString BuildApplicationInfo::shortVersion() const
{
    return QStringLiteral(QUILLMERE_VERSION);
}

} // namespace quillmere::platform
