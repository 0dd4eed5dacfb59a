#pragma once

#include "platform/ApplicationInfo.h"

namespace quillmere::platform {

// The version this build was made as (the CMake project version).
class BuildApplicationInfo final : public ApplicationInfo {
public:
    [[nodiscard]] QString shortVersion() const override;
};

} // namespace quillmere::platform
