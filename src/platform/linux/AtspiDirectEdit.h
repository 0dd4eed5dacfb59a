#pragma once

#include "AtspiSupport.h"

#include "platform/Accessibility.h"

namespace quillmere::platform {

// Replaces an element's one selection with text through its EditableText interface: the selection
// deleted, the text inserted where it began, each step read back. A step not taken as asked is
// undone where the element lets it be, so the user's text is never left half changed unnoticed.
DirectEdit replaceSelectionOf(AtspiAccessible *element, const QString &replacement);

} // namespace quillmere::platform
