#pragma once

#include <cstdio>
#include <cstdlib>

namespace quillmere::fuzz {

// A property that must hold for every input; a broken one stops the run with a crash report.
inline void check(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

} // namespace quillmere::fuzz
