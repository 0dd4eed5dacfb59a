/*
 * Checks how the Sphinx model locator picks an acoustic model, a language model and a
 * pronunciation dictionary out of a model directory. Each layout of empty files must yield either
 * the expected three names or an error containing the expected words, and a directory that does
 * not exist must be named in the error.
 */
#include "speech/SphinxModelFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::server {
namespace {

struct Layout {
    const char *name;
    std::vector<const char *> files; // inside a model directory named en-us
    const char *acousticModel;       // expected names, or the expected error's words
    const char *languageModel;
    const char *dictionary;
    const char *error;
};

class SphinxModelFilesLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(SphinxModelFilesLayouts, FindTheThreeParts)
{
    QTemporaryDir root;
    const QDir model(root.filePath(QStringLiteral("en-us")));
    for (const char *file : GetParam().files) {
        const QString path = model.filePath(QString::fromLatin1(file));
        // Parent directories such as en-us/ or hmm/ are created first; opening the file for
        // writing then leaves it empty, since only names are checked.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile touched(path);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    }

    // A trailing separator, as a user may type it, names the same directory.
    const auto found = SphinxModelFiles::locate(model.path().toStdString() + "/");
    // An empty error string means success is expected; otherwise the name checks below are
    // skipped.
    if (*GetParam().error) {
        EXPECT_NE(found.error.find(GetParam().error), std::string::npos) << found.error;
        return;
    }
    ASSERT_EQ(found.error, "");
    EXPECT_EQ(found.acousticModel.filename(), GetParam().acousticModel);
    EXPECT_EQ(found.languageModel.filename(), GetParam().languageModel);
    EXPECT_EQ(found.dictionary.filename(), GetParam().dictionary);
}

// The debian layout expects en-us.lm.bin although en-us-phone.lm.bin lies beside it, otherNames
// expects a plain .lm file and a directory holding mdef to be found, and two .lm.bin files must be
// an error.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SphinxModelFilesLayouts,
    ::testing::Values(
        Layout{"debian",
               {"en-us/mdef", "en-us/means", "en-us.lm.bin", "en-us-phone.lm.bin", "cmudict-en-us.dict"},
               "en-us",
               "en-us.lm.bin",
               "cmudict-en-us.dict",
               ""},
        Layout{
            "otherNames", {"hmm/mdef", "notes/readme", "words.dict", "small.lm"}, "hmm", "small.lm", "words.dict", ""},
        Layout{"noAcousticModel", {"notes/readme", "words.dict", "small.lm.bin"}, "", "", "", "no acoustic model"},
        Layout{"noDictionary", {"hmm/mdef", "small.lm.bin"}, "", "", "", "no pronunciation dictionary"},
        Layout{"twoLanguageModels",
               {"hmm/mdef", "words.dict", "a.lm.bin", "b.lm.bin"},
               "",
               "",
               "",
               "more than one language model"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(SphinxModelFiles, AMissingDirectoryIsNamed)
{
    const auto found = SphinxModelFiles::locate("/nonexistent/model");
    EXPECT_EQ(found.error, "the speech model directory /nonexistent/model does not exist");
}

} // namespace
} // namespace quillmere::server
