/*
 * Turns 16-bit PCM samples into an AAC track in an MPEG-4 file using FFmpeg and returns the whole
 * file as bytes. encode sets up the ipod muxer and the aac encoder, feeds the samples frame by
 * frame through writePackets, flushes the encoder with a null frame, writes the trailer and reads
 * the file back. Each failure is reported to GoogleTest with ADD_FAILURE and yields an empty
 * string. The deleter structs free the FFmpeg objects on every return path.
 */
#include "AacEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quillmere::testing {
namespace {

struct OutputClose {
    void operator()(AVFormatContext *context) const
    {
        avio_closep(&context->pb);
        avformat_free_context(context);
    }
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

// Sends one frame (or the end of the stream) and writes every packet the encoder has ready.
bool writePackets(AVCodecContext *encoder, const AVFrame *frame, AVFormatContext *output, AVStream *stream)
{
    // A null frame puts the encoder into draining mode, after which avcodec_receive_packet ends
    // with AVERROR_EOF.
    if (avcodec_send_frame(encoder, frame) < 0) {
        return false;
    }
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    for (;;) {
        const int received = avcodec_receive_packet(encoder, packet.get());
        // EAGAIN means the encoder needs another frame before it can give more packets.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0) {
            return false;
        }
        // Packet times are counted in the encoder's 1/sampleRate units. The muxer may choose a
        // different stream time base in avformat_write_header, so the times are converted.
        av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(output, packet.get()) < 0) {
            return false;
        }
    }
}

} // namespace

std::string AacEncoder::encode(const std::vector<std::int16_t> &samples, const Settings &settings)
{
    // The muxer rewrites its file to move the index to the front, so it needs a real file.
    QTemporaryDir directory;
    const QByteArray path = directory.filePath(QStringLiteral("fixture.m4a")).toLocal8Bit();

    AVFormatContext *opened = nullptr;
    // EXPECT_GE records a failure but carries on, so a failed allocation is caught by the null
    // check below.
    EXPECT_GE(avformat_alloc_output_context2(&opened, nullptr, "ipod", path.constData()), 0);
    std::unique_ptr<AVFormatContext, OutputClose> output(opened);
    const AVCodec *codec = avcodec_find_encoder_by_name("aac");
    if (!output || !codec) {
        ADD_FAILURE() << "no ipod muxer or aac encoder";
        return {};
    }
    std::unique_ptr<AVCodecContext, CodecContextFree> encoder(avcodec_alloc_context3(codec));
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = settings.sampleRate;
    av_channel_layout_default(&encoder->ch_layout, settings.channels);
    encoder->bit_rate = settings.bitRate;
    encoder->time_base = {1, settings.sampleRate};
    // MPEG-4 keeps the codec setup in the container, so the encoder must put it in extradata
    // rather than in each packet.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) {
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVStream *stream = avformat_new_stream(output.get(), nullptr);
    // The parameters are copied only after avcodec_open2, so the stream receives the extradata and
    // frame size that the opened encoder produced.
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0 || !stream ||
        avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0 ||
        avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE) < 0) {
        ADD_FAILURE() << "could not set up the AAC encoder";
        return {};
    }
    stream->time_base = encoder->time_base;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int headerWritten = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (headerWritten < 0) {
        ADD_FAILURE() << "could not write the MPEG-4 header";
        return {};
    }

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    // With a frame_size of 1024 and 2500 samples, the frames hold 1024, 1024 and 452 samples with
    // pts 0, 1024 and 2048. These are sample counts, which matches the 1/sampleRate time base.
    for (std::size_t offset = 0; offset < samples.size(); offset += static_cast<std::size_t>(encoder->frame_size)) {
        const auto count = std::min(samples.size() - offset, static_cast<std::size_t>(encoder->frame_size));
        frame->nb_samples = static_cast<int>(count);
        frame->format = encoder->sample_fmt;
        frame->sample_rate = encoder->sample_rate;
        // av_frame_unref at the end of each pass clears the frame's layout and buffers, so they
        // are set up again on every pass.
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        frame->pts = static_cast<std::int64_t>(offset);
        if (av_frame_get_buffer(frame.get(), 0) < 0) {
            ADD_FAILURE() << "out of memory";
            return {};
        }
        // The same samples are written into every channel plane. Dividing by 32768 maps the int16
        // range onto [-1, 1) for the planar float format.
        for (int channel = 0; channel < settings.channels; ++channel) {
            auto *plane = reinterpret_cast<float *>(frame->data[channel]);
            for (std::size_t i = 0; i < count; ++i) {
                plane[i] = static_cast<float>(samples[offset + i]) / 32768.0F;
            }
        }
        const bool written = writePackets(encoder.get(), frame.get(), output.get(), stream);
        av_frame_unref(frame.get());
        if (!written) {
            ADD_FAILURE() << "could not encode the audio";
            return {};
        }
    }
    if (!writePackets(encoder.get(), nullptr, output.get(), stream) || av_write_trailer(output.get()) < 0) {
        ADD_FAILURE() << "could not finish the MPEG-4 file";
        return {};
    }
    // Closing the output flushes its buffers to disk before the file is read; the OutputClose
    // deleter then finds pb already null.
    avio_closep(&output->pb);

    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the encoded file is missing";
        return {};
    }
    return file.readAll().toStdString();
}

} // namespace quillmere::testing
