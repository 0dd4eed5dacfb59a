#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace quillmere::server::auth {

// Creates `file` readable by its owner only and writes `text` to disk. Fails, with errno set and nothing left
// behind, when the file exists already or the write fails.
[[nodiscard]] bool createPrivateFile(const std::filesystem::path &file, std::string_view text);

// Creates `directory` when missing and makes it its owner's alone (0700), also when it existed with a wider
// mode; throws std::runtime_error when it cannot.
void makePrivateDirectory(const std::filesystem::path &directory);

// Makes each of the files that exist (as regular files) readable and writable by their owner only (0600).
void restrictToOwner(std::initializer_list<std::filesystem::path> files);

} // namespace quillmere::server::auth
