#pragma once

#include "platform/KeySynthesizer.h"

#include <functional>
#include <vector>

namespace quillmere::platform {

// Records the chords instead of sending them; onPost lets a test play the application that
// receives them (copy the selection, read the clipboard).
class RecordingKeySynthesizer final : public KeySynthesizer {
public:
    bool held = false;
    bool accepts = true;
    std::vector<KeyChord> posted;
    std::function<void(KeyChord)> onPost;

    [[nodiscard]] bool modifiersHeld() const override { return held; }
    bool post(KeyChord chord) override
    {
        if (!accepts)
            return false;
        posted.push_back(chord);
        if (onPost)
            onPost(chord);
        return true;
    }
};

} // namespace quillmere::platform
