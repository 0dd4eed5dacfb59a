#pragma once

#include <QHashFunctions>

#include <optional>

namespace quillmere::model {

// Absent and present-but-empty optionals must hash differently, like they compare.
template <typename T> size_t hashField(size_t seed, const std::optional<T> &value)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

template <typename T> size_t hashField(size_t seed, const T &value)
{
    return qHashMulti(seed, value);
}

// Combines the fields in the given order, so equal records hash equally.
template <typename... Fields> size_t hashFields(size_t seed, const Fields &...fields)
{
    ((seed = hashField(seed, fields)), ...);
    return seed;
}

} // namespace quillmere::model
