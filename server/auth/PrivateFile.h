#pragma once

#include <filesystem>
#include <string_view>

namespace quillmere::server::auth {

// Creates `file` readable by its owner only and writes `text` to disk. Fails, with errno set and nothing left
// behind, when the file exists already or the write fails.
[[nodiscard]] bool createPrivateFile(const std::filesystem::path &file, std::string_view text);

} // namespace quillmere::server::auth
