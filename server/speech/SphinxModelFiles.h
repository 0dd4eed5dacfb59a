#pragma once

#include <filesystem>
#include <string>

namespace quillmere::server {

// The three parts of a PocketSphinx model in one directory, laid out as Debian ships them:
// the acoustic model is the subdirectory holding an `mdef` file, the dictionary the one `*.dict` file, and the
// language model `<directory name>.lm.bin` or else the one `*.lm.bin` / `*.lm` / `*.lm.DMP` file.
struct SphinxModelFiles {
    std::filesystem::path acousticModel;
    std::filesystem::path languageModel;
    std::filesystem::path dictionary;
    std::string error; // what is missing or ambiguous; empty when all three were found

    static constexpr const char *debianModelDirectory = "/usr/share/pocketsphinx/model/en-us";

    static SphinxModelFiles locate(const std::filesystem::path &directory);
};

} // namespace quillmere::server
