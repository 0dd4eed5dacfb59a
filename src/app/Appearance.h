#pragma once

#include "model/AppTypes.h"

namespace quillmere::app {

// Light or dark for every window of the application, or the desktop's own choice.
class Appearance {
public:
    virtual ~Appearance() = default;
    virtual void apply(model::AppTheme theme) = 0;
};

} // namespace quillmere::app
