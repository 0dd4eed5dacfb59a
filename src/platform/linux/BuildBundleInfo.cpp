/*
 * Returns the version string compiled in through QUILLMERE_VERSION.
 */
#include "BuildBundleInfo.h"

namespace quillmere::platform {

QString BuildBundleInfo::shortVersion() const
{
    return QStringLiteral(QUILLMERE_VERSION);
}

} // namespace quillmere::platform
