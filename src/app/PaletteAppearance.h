#pragma once

#include "Appearance.h"

namespace quillmere::app {

// The theme as the application's palette, which every window draws with (the widgets and the Qt
// Quick windows alike): the desktop's own palette for "system", else a light or a dark one.
class PaletteAppearance final : public Appearance {
public:
    void apply(model::AppTheme theme) override;
};

} // namespace quillmere::app
