/*
 * Decodes an in-memory audio upload to mono signed 16-bit PCM by giving libavformat a read/seek
 * callback pair over a MemoryReader, so the demuxer only ever sees the caller's bytes. decode
 * opens the container, rejects implausible header sample rates, picks the best audio stream and
 * discards the others, then loops packet by packet: each packet goes to the codec, each decoded
 * frame into a PcmResampler, and the running sample count is checked against the duration cap.
 * After end of file the decoder is drained and then the resampler flushed, in that order, before
 * the final length and emptiness checks.
 */
#include "AudioDecoder.h"

#include "PcmResampler.h"
#include "TranscriptionLogging.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>

namespace quillmere::server {
namespace {

// The same upper bound PcmResampler enforces, applied here to header values before any packet is
// probed.
constexpr int maximumSampleRate = 384000;

// The buffer is allocated with av_malloc because the AVIOContext takes it over, which is why
// IoContextFree frees context->buffer rather than the pointer handed in.
constexpr int ioBufferSize = 64 * 1024;

// data views the string passed to decode, so it must outlive the format context; both live in
// decode's scope.
struct MemoryReader {
    std::string_view data;
    std::int64_t position = 0;
};

// Copies up to size bytes from the current position and advances it, e.g. 100 bytes at position 96
// with size 64 copies 4 and moves to 100; the next call returns AVERROR_EOF rather than 0.
int readMemory(void *opaque, std::uint8_t *buffer, int size)
{
    auto *reader = static_cast<MemoryReader *>(opaque);
    const auto remaining = static_cast<std::int64_t>(reader->data.size()) - reader->position;
    if (remaining <= 0) {
        return AVERROR_EOF;
    }
    const auto count = std::min<std::int64_t>(remaining, size);
    std::memcpy(buffer, reader->data.data() + reader->position, static_cast<std::size_t>(count));
    reader->position += count;
    return static_cast<int>(count);
}

// AVSEEK_FORCE is masked off so the remaining bits pick the mode; AVSEEK_SIZE reports the length
// without moving. A target outside 0..size is refused and the position kept, e.g. size 1000,
// position 200, SEEK_CUR −300 gives −100 and EINVAL; seeking exactly to size is allowed and leaves
// the next read at EOF.
std::int64_t seekMemory(void *opaque, std::int64_t offset, int whence)
{
    auto *reader = static_cast<MemoryReader *>(opaque);
    const auto size = static_cast<std::int64_t>(reader->data.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = reader->position + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || target > size) {
        return AVERROR(EINVAL);
    }
    reader->position = target;
    return target;
}

// Deleters for unique_ptr; each libav free function takes the pointer's address, so the local
// parameter is passed.
struct IoContextFree {
    void operator()(AVIOContext *context) const
    {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
};
struct FormatContextClose {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecContextFree {
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct PacketFree {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

// Empty samples with a non-empty message, which makes ok() false; every caller passes a non-empty
// message.
AudioDecoder::Result failure(std::string message)
{
    return {{}, std::move(message)};
}

// A whole number of minutes reads as minutes: 600 s gives "10 minutes", 90 s gives "90 seconds".
std::string tooLongMessage(std::chrono::seconds limit)
{
    const auto count = limit.count();
    return "the recording is longer than " +
           (count % 60 == 0 ? std::to_string(count / 60) + " minutes" : std::to_string(count) + " seconds");
}

// libav reports every oddity of a bad upload on stderr; those lines only help when debugging.
void forwardLibavLog(void *context, int level, const char *format, va_list arguments)
{
    // Returning before formatting keeps the callback cheap when transcription debug logging is
    // off.
    if (level > av_log_get_level() || !lcTranscription().isDebugEnabled()) {
        return;
    }
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    qCDebug(lcTranscription, "libav: %s", QByteArray(line).trimmed().constData());
}

} // namespace

AudioDecoder::AudioDecoder(int sampleRate, std::chrono::seconds maxDuration)
    : m_sampleRate(sampleRate), m_maxDuration(maxDuration)
{
    // av_log_set_callback is process-wide, so it is installed once however many decoders are
    // constructed.
    static std::once_flag logRouted;
    std::call_once(logRouted, [] { av_log_set_callback(forwardLibavLog); });
}

AudioDecoder::Result AudioDecoder::decode(std::string_view file) const
{
    if (file.empty()) {
        return failure("the audio file is empty");
    }
    MemoryReader reader{file};
    auto *ioBuffer = static_cast<unsigned char *>(av_malloc(ioBufferSize));
    if (!ioBuffer) {
        return failure("out of memory while reading the audio");
    }
    // Write flag 0 and no write callback make the context read-only; seekMemory lets demuxers that
    // need the end of the file jump there.
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(ioBuffer, ioBufferSize, 0, &reader, readMemory, nullptr, seekMemory));
    if (!io) {
        // avio_alloc_context failed, so nothing owns the buffer yet and it is freed by hand.
        av_free(ioBuffer);
        return failure("out of memory while reading the audio");
    }

    AVFormatContext *openedFormat = avformat_alloc_context();
    if (!openedFormat) {
        return failure("out of memory while reading the audio");
    }
    // format is declared after io, so its deleter runs first, while pb still points at a live
    // context.
    openedFormat->pb = io.get();
    // Tells avformat_close_input to leave pb alone; io's deleter frees it.
    openedFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Playlists and concatenation scripts name other files or URLs; an upload must never make the server open
    // any. Our own reader is not a protocol, so a whitelist naming none leaves only it.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    const int opened = avformat_open_input(&openedFormat, nullptr, nullptr, &options);
    av_dict_free(&options);
    // On failure avformat_open_input frees the context and nulls openedFormat, which is why it is
    // wrapped only after success.
    if (opened < 0) {
        return failure("the data is not an audio file in a known format");
    }
    std::unique_ptr<AVFormatContext, FormatContextClose> format(openedFormat);
    // A header may claim any sample rate, and the PCM readers size their packets from it: a few hundred
    // bytes claiming 1.8 GHz made libavformat allocate gigabytes. No real recording goes above 384 kHz.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->sample_rate > maximumSampleRate)
            return failure("the audio's sample rate is implausibly high");
    }
    // Probing decodes some packets to fill in parameters the header left out; a failure means the
    // stream cannot be described.
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        return failure("the audio file is damaged");
    }

    const AVCodec *codec = nullptr;
    const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    // A separate code from "no audio", so an audio track whose codec has no decoder gets its own
    // message.
    if (streamIndex == AVERROR_DECODER_NOT_FOUND) {
        return failure("the file's audio codec is not supported");
    }
    if (streamIndex < 0) {
        return failure("the file has no audio track");
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        // Discarded streams are skipped by the demuxer; the stream_index check in the read loop
        // still drops any that arrive.
        format->streams[i]->discard = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }

    std::unique_ptr<AVCodecContext, CodecContextFree> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        return failure("the file's audio codec could not be opened");
    }

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!packet || !frame) {
        return failure("out of memory while decoding the audio");
    }
    PcmResampler resampler(m_sampleRate);
    // Cap in output samples, e.g. 16000 Hz × 600 s = 9,600,000.
    const auto maxSamples = static_cast<std::size_t>(m_sampleRate) * static_cast<std::size_t>(m_maxDuration.count());

    // Drains the decoder into the resampler; an empty string means it wants more input or has ended.
    auto receiveFrames = [&]() -> std::string {
        for (;;) {
            const int received = avcodec_receive_frame(decoder.get(), frame.get());
            // EAGAIN means the decoder needs another packet and EOF that it has been fully
            // drained; both end this drain without an error.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return {};
            }
            if (received < 0) {
                return "the audio file is damaged";
            }
            auto error = resampler.append(*frame);
            // Unreferenced after append so the same frame object can receive the next one.
            av_frame_unref(frame.get());
            if (!error.empty()) {
                return error;
            }
            // Checked after every frame so an overlong recording stops as soon as it passes the
            // cap rather than after the whole file.
            if (resampler.sampleCount() > maxSamples) {
                return tooLongMessage(m_maxDuration);
            }
        }
    };

    for (;;) {
        const int read = av_read_frame(format.get(), packet.get());
        if (read == AVERROR_EOF) {
            break;
        }
        if (read < 0) {
            return failure("the audio file is truncated or damaged");
        }
        if (packet->stream_index != streamIndex) {
            // Each packet is unreferenced before reuse, whatever stream it came from.
            av_packet_unref(packet.get());
            continue;
        }
        // A packet the file ends in the middle of is marked corrupt: the upload was cut short.
        const bool corrupt = (packet->flags & AV_PKT_FLAG_CORRUPT) != 0;
        // A corrupt packet is never sent; the unref below runs on both paths before either return.
        const int sent = corrupt ? 0 : avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (corrupt) {
            return failure("the audio file is truncated or damaged");
        }
        if (sent < 0) {
            return failure("the audio file is damaged");
        }
        if (auto error = receiveFrames(); !error.empty()) {
            return failure(std::move(error));
        }
    }
    // A null packet starts draining; the following receiveFrames collects the frames the decoder
    // still buffers until AVERROR_EOF.
    avcodec_send_packet(decoder.get(), nullptr);
    if (auto error = receiveFrames(); !error.empty()) {
        return failure(std::move(error));
    }
    // Must follow the decoder drain, since those last frames feed the resampler's buffered tail.
    if (auto error = resampler.finish(); !error.empty()) {
        return failure(std::move(error));
    }
    // Rechecked because the two flushes can push the count over the cap.
    if (resampler.sampleCount() > maxSamples) {
        return failure(tooLongMessage(m_maxDuration));
    }
    if (resampler.sampleCount() == 0) {
        // Reached by files that demux cleanly but yield no frames or no converted samples.
        return failure("the audio file holds no sound");
    }
    return {resampler.takeSamples(), {}};
}

} // namespace quillmere::server
