#pragma once

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <cstdint>
#include <string>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace quillmere::server {

// Converts decoded frames of any sample format, rate and channel layout to mono signed 16-bit PCM at one rate,
// following a stream whose format changes midway.
class PcmResampler {
public:
    explicit PcmResampler(int sampleRate);
    ~PcmResampler();
    PcmResampler(const PcmResampler &) = delete;
    PcmResampler &operator=(const PcmResampler &) = delete;

    // Both return an error message, empty on success.
    std::string append(const AVFrame &frame);
    std::string finish(); // emits what the resampler still holds

    [[nodiscard]] std::size_t sampleCount() const { return m_samples.size(); }
    [[nodiscard]] std::vector<std::int16_t> takeSamples() { return std::move(m_samples); }

private:
    [[nodiscard]] bool matches(const AVFrame &frame) const;
    std::string configure(const AVFrame &frame);
    std::string convert(const std::uint8_t *const *input, int inputCount);

    int m_sampleRate;
    SwrContext *m_context = nullptr;
    int m_inputFormat = -1;
    int m_inputRate = 0;
    AVChannelLayout m_inputLayout{};
    std::vector<std::int16_t> m_samples;
};

} // namespace quillmere::server
