#pragma once

#include "platform/BundleInfo.h"

namespace quillmere::platform {

// The version this build was made as (the CMake project version).
class BuildBundleInfo final : public BundleInfo {
public:
    [[nodiscard]] QString shortVersion() const override;
};

} // namespace quillmere::platform
