/*
 * Scans one directory, without descending, sorting its entries into acoustic model, dictionary and
 * language model candidates by shape and suffix, then requires exactly one of each. A language
 * model named after the directory wins over other language models before the uniqueness check.
 * Every candidate is picked even after an error, but only the first message is kept, checked in
 * the order acoustic model, dictionary, language model.
 */
#include "SphinxModelFiles.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace quillmere::server {
namespace {

bool endsWith(const std::string &name, std::string_view suffix)
{
    // Strictly longer, so an entry named just ".dict" does not count.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The single entry that matches, or an error naming what was looked for.
std::string pickOne(const std::vector<std::filesystem::path> &candidates, const std::string &what,
                    const std::filesystem::path &directory, std::filesystem::path &chosen)
{
    if (candidates.empty()) {
        return "no " + what + " in " + directory.string();
    }
    if (candidates.size() > 1) {
        return "more than one " + what + " in " + directory.string();
    }
    chosen = candidates.front();
    return {};
}

} // namespace

SphinxModelFiles SphinxModelFiles::locate(const std::filesystem::path &path)
{
    // A path with a trailing separator has no filename; parent_path strips it, so "/models/en-us/"
    // becomes "/models/en-us", whose filename the preferred language model name is built from.
    const auto directory = path.has_filename() ? path : path.parent_path();
    SphinxModelFiles files;
    std::error_code error;
    // The error_code overloads turn any filesystem failure into this message instead of an
    // exception.
    if (!std::filesystem::is_directory(directory, error)) {
        files.error = "the speech model directory " + directory.string() + " does not exist";
        return files;
    }
    std::vector<std::filesystem::path> acousticModels;
    std::vector<std::filesystem::path> dictionaries;
    std::vector<std::filesystem::path> languageModels;
    // If the directory cannot be iterated, error is set and the loop sees no entries, so each
    // pickOne reports its part as missing.
    for (const auto &entry : std::filesystem::directory_iterator(directory, error)) {
        const auto name = entry.path().filename().string();
        if (entry.is_directory(error) && std::filesystem::is_regular_file(entry.path() / "mdef", error)) {
            acousticModels.push_back(entry.path());
        } else if (endsWith(name, ".dict")) {
            dictionaries.push_back(entry.path());
        } else if (endsWith(name, ".lm.bin") || endsWith(name, ".lm") || endsWith(name, ".lm.DMP")) {
            languageModels.push_back(entry.path());
        }
    }
    // Debian's directory also holds a phonetic language model beside the word one; its name picks the latter.
    const auto named = directory / (directory.filename().string() + ".lm.bin");
    // Example: with en-us.lm.bin and another .lm.bin in en-us, only en-us.lm.bin is kept, so the
    // language model is no longer ambiguous.
    if (std::find(languageModels.begin(), languageModels.end(), named) != languageModels.end()) {
        languageModels = {named};
    }

    // The three messages are built, and the paths filled, before the loop keeps the first
    // non-empty one.
    for (auto message :
         {pickOne(acousticModels, "acoustic model (a folder with an mdef file)", directory, files.acousticModel),
          pickOne(dictionaries, "pronunciation dictionary (*.dict)", directory, files.dictionary),
          pickOne(languageModels, "language model (*.lm.bin)", directory, files.languageModel)}) {
        if (!message.empty() && files.error.empty()) {
            files.error = std::move(message);
        }
    }
    return files;
}

} // namespace quillmere::server
