/*
 * Decides whether to turn on desktop-wide application accessibility, going by the user's
 * preference and the switch's state, and gives the advice about applications already running.
 */
#include "AccessibilitySwitch.h"

using namespace Qt::StringLiterals;

namespace quillmere::platform {

AccessibilityRequest requestApplicationAccessibility(const Preferences &preferences, AccessibilitySwitch &toggle)
{
    const QVariant consent = preferences.object(QString::fromLatin1(enableApplicationAccessibilityKey));
    // An unset preference reads as an invalid QVariant and counts as consent; only a stored false
    // refuses.
    if (consent.isValid() && !consent.toBool())
        return AccessibilityRequest::notAllowed;
    if (toggle.isOn())
        return AccessibilityRequest::alreadyOn;
    // switchOn is called only when the switch is off.
    return toggle.switchOn() ? AccessibilityRequest::switchedOn : AccessibilityRequest::failed;
}

QString applicationAccessibilityAdvice()
{
    return u"Applications started before accessibility was switched on (browsers and Qt 6 applications) "
           u"cannot be read through it until they are restarted; Chromium also needs to be started with "
           u"--force-renderer-accessibility."_s;
}

} // namespace quillmere::platform
