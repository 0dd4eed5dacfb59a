#pragma once

#include "panel/PanelSurface.h"

namespace quillmere::panel::qml {

// The screens as Qt knows them, in desktop pixels.
class QtScreenLayout final : public ScreenLayout {
public:
    [[nodiscard]] QList<QRect> availableAreas() const override;
    [[nodiscard]] QPoint pointerPosition() const override;
    [[nodiscard]] double refreshRateAt(QPoint point) const override;
};

} // namespace quillmere::panel::qml
