#pragma once

#include <QTemporaryDir>

namespace quillmere::testing {

// Points HOME and the XDG base directories at a fresh temporary directory for its lifetime.
class IsolatedEnvironment {
public:
    IsolatedEnvironment();
    [[nodiscard]] QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

} // namespace quillmere::testing
