/*
 * Keeps one SwrContext configured for the format, rate and channel layout of the frames it is
 * receiving and appends their mono 16-bit output to m_samples. append builds the context on the
 * first frame and rebuilds it whenever a frame differs, flushing the old one with finish first so
 * its buffered tail is not lost at the switch. convert sizes space from swr_get_out_samples,
 * converts straight into the end of the vector, then trims it to what was produced. Callers call
 * finish once after the last frame.
 */
#include "PcmResampler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace quillmere::server {
namespace {

// Bounds on the input rate configure accepts; the upper one matches AudioDecoder's header check.
constexpr int minimumInputRate = 1000;
constexpr int maximumInputRate = 384000;

} // namespace

PcmResampler::PcmResampler(int sampleRate) : m_sampleRate(sampleRate)
{
}

PcmResampler::~PcmResampler()
{
    swr_free(&m_context);
    av_channel_layout_uninit(&m_inputLayout);
}

std::string PcmResampler::append(const AVFrame &frame)
{
    // Taken for the first frame, after a failed configure, and on any change of format, rate or
    // layout.
    if (!m_context || !matches(frame)) {
        if (auto error = finish(); !error.empty()) {
            return error;
        }
        if (auto error = configure(frame); !error.empty()) {
            return error;
        }
    }
    return convert(frame.extended_data, frame.nb_samples);
}

std::string PcmResampler::finish()
{
    return m_context ? convert(nullptr, 0) : std::string();
}

bool PcmResampler::matches(const AVFrame &frame) const
{
    // An unspecified layout matches on channel count alone, because configure stored the default
    // layout for that count, which a full comparison would not equal.
    return frame.format == m_inputFormat && frame.sample_rate == m_inputRate &&
           frame.ch_layout.nb_channels == m_inputLayout.nb_channels &&
           (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
            av_channel_layout_compare(&frame.ch_layout, &m_inputLayout) == 0);
}

std::string PcmResampler::configure(const AVFrame &frame)
{
    // Freed before the checks so a rejected frame leaves no context: finish then does nothing and
    // the next append configures afresh.
    swr_free(&m_context);
    av_channel_layout_uninit(&m_inputLayout);
    if (frame.ch_layout.nb_channels < 1) {
        return "the audio has no channels";
    }
    // Each input sample becomes up to (output rate / input rate) output samples: an absurdly low rate in a
    // forged header would make one frame expand to gigabytes.
    if (frame.sample_rate < minimumInputRate) {
        return "the audio's sample rate of " + std::to_string(frame.sample_rate) + " Hz is too low";
    }
    if (frame.sample_rate > maximumInputRate) {
        return "the audio's sample rate of " + std::to_string(frame.sample_rate) + " Hz is too high";
    }
    // Decoders that know only the channel count leave the layout unspecified; the default one for that
    // count is what a player would assume.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        // Example: two channels in unspecified order become the default stereo layout.
        av_channel_layout_default(&m_inputLayout, frame.ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&m_inputLayout, &frame.ch_layout) < 0) {
        return "out of memory while converting the audio";
    }
    AVChannelLayout mono{};
    av_channel_layout_default(&mono, 1);
    const int result = swr_alloc_set_opts2(&m_context, &mono, AV_SAMPLE_FMT_S16, m_sampleRate, &m_inputLayout,
                                           static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    // The context is freed on either failure so m_context is null, as the checks in append and
    // finish expect.
    if (result < 0 || swr_init(m_context) < 0) {
        swr_free(&m_context);
        return "the audio's sample format cannot be converted";
    }
    // Stored only after success, so matches compares against a working context.
    m_inputFormat = frame.format;
    m_inputRate = frame.sample_rate;
    return {};
}

// A null input with count 0 makes swr_convert emit the samples it still holds, which is how finish
// flushes.
std::string PcmResampler::convert(const std::uint8_t *const *input, int inputCount)
{
    // Upper bound on output for this call, including samples held from earlier input.
    const int capacity = swr_get_out_samples(m_context, inputCount);
    if (capacity < 0) {
        return "the audio could not be converted";
    }
    const std::size_t start = m_samples.size();
    // Space is grown first and trimmed after, e.g. start 5000, capacity 1024, produced 1000 leaves
    // 6000 samples.
    m_samples.resize(start + static_cast<std::size_t>(capacity));
    // Mono S16 output is packed in one plane, so the vector's memory serves directly as that
    // plane.
    auto *output = reinterpret_cast<std::uint8_t *>(m_samples.data() + start);
    const int produced =
        swr_convert(m_context, &output, capacity, const_cast<const std::uint8_t **>(input), inputCount);
    if (produced < 0) {
        // Restores the size from before this call so no unwritten samples remain.
        m_samples.resize(start);
        return "the audio could not be converted";
    }
    m_samples.resize(start + static_cast<std::size_t>(produced));
    return {};
}

} // namespace quillmere::server
