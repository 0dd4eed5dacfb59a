/*
 * Checks UtteranceSplitter::split on made-up recordings. Each case builds a loud square wave of a
 * set length and zeroes its pause ranges. The pieces a splitter returns (at most 100 samples,
 * cutting within the last 40, windows of 10) must match the case's expected begin and end offsets.
 */
#include "speech/UtteranceSplitter.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillmere::server {
namespace {

using Piece = UtteranceSplitter::Piece;

struct Recording {
    const char *name;
    std::size_t length;
    std::vector<std::pair<std::size_t, std::size_t>> pauses; // silent ranges in an otherwise loud signal
    std::vector<Piece> pieces;
};

class UtteranceSplitterCases : public ::testing::TestWithParam<Recording> {};

TEST_P(UtteranceSplitterCases, CutsAtPausesWithinTheLimit)
{
    std::vector<std::int16_t> samples(GetParam().length);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Alternating ±8000 makes every window of 10 equally loud, so only the zeroed pauses stand
        // out.
        samples[i] = i % 2 ? 8000 : -8000;
    }
    for (const auto &[begin, end] : GetParam().pauses) {
        std::fill(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                  samples.begin() + static_cast<std::ptrdiff_t>(end), 0);
    }
    // At most 100 samples a piece, cut within the last 40, measured in windows of 10.
    EXPECT_EQ(UtteranceSplitter(100, 40, 10).split(samples), GetParam().pieces);
}

// In "pauses" the first cut lands at 75, in the silent window 70–80 inside samples 60–100. From 75
// the search covers 135–175, finds 155–165 and cuts at 160, leaving 90 samples. The pause at 20–30
// lies before 60, so that case cuts at 95 as noPause does (95, then 190).
INSTANTIATE_TEST_SUITE_P(Recordings, UtteranceSplitterCases,
                         ::testing::Values(Recording{"empty", 0, {}, {}}, Recording{"short", 60, {}, {{0, 60}}},
                                           Recording{"exactlyTheLimit", 100, {}, {{0, 100}}},
                                           Recording{
                                               "pauses", 250, {{70, 80}, {155, 165}}, {{0, 75}, {75, 160}, {160, 250}}},
                                           Recording{"pauseTooEarly", 150, {{20, 30}}, {{0, 95}, {95, 150}}},
                                           Recording{"noPause", 250, {}, {{0, 95}, {95, 190}, {190, 250}}}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace quillmere::server
