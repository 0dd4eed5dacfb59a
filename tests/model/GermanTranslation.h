#pragma once

namespace quillmere::testing {

// Installs the bundled German translation for its lifetime. The process-wide sets (default
// tiles, catalogue) are built first, in English, so that they stay as other tests expect.
class GermanTranslation {
public:
    GermanTranslation();
    ~GermanTranslation();
    GermanTranslation(const GermanTranslation &) = delete;
    GermanTranslation &operator=(const GermanTranslation &) = delete;

    [[nodiscard]] bool installed() const { return m_installed; }

private:
    bool m_installed = false;
};

} // namespace quillmere::testing
