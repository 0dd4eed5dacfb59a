#pragma once

#include "platform/Compositor.h"

#include <map>

namespace quillmere::platform {

// A desktop that composites when the test says so, and remembers the input regions set.
class FakeCompositor final : public Compositor {
public:
    bool compositing = false;
    std::map<quint64, QList<QRect>> inputRegions;

    [[nodiscard]] bool isCompositing() const override { return compositing; }
    bool setInputRegion(quint64 windowId, const QList<QRect> &rectangles) override
    {
        inputRegions[windowId] = rectangles;
        return true;
    }
};

} // namespace quillmere::platform
