// Decoding the sound track forward into a window that holds little more than what is read next.
#include "platform/video/SoundReader.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswresample/swresample.h>
}

namespace tolvi {

namespace {

// Reading further ahead than this seeks instead of decoding the whole way.
constexpr std::uint64_t SeekAheadSeconds = 4;

}  // namespace

SoundReader::~SoundReader() {
    av_frame_free(&frame);
    swr_free(&converter);
}

// The steps build on each other: the decoder's parameters fix the PCM format, the format fixes the
// converter's output, and blockAlign must be nonzero before WindowEnd can divide by it. The window
// starts empty at sample 0 with its position known, so a first read near the start decodes without
// a seek.
bool SoundReader::Open(const std::string& path) {
    if (!input.Open(path, AVMEDIA_TYPE_AUDIO))
        return false;
    AVCodecContext* codec = input.codec;
    const int channels = codec->ch_layout.nb_channels;
    if (codec->sample_rate <= 0 || channels <= 0)
        return false;
    const AVSampleFormat stored = codec->sample_fmt;
    const bool eightBit = stored == AV_SAMPLE_FMT_U8 || stored == AV_SAMPLE_FMT_U8P;
    // More than two channels are mixed down to stereo, and anything not stored as 8-bit comes out
    // as 16-bit. A six-channel float track at 48000 Hz gives 2 channels, 16 bits, blockAlign 4 and
    // 192000 bytes per second.
    format.channels = static_cast<std::uint16_t>(std::min(channels, 2));
    format.samplesPerSec = static_cast<std::uint32_t>(codec->sample_rate);
    format.bitsPerSample = eightBit ? 8 : 16;
    format.blockAlign = static_cast<std::uint16_t>(format.channels * format.bitsPerSample / 8);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;

    // The stream header's length, in the track's time base, as sample frames.
    const AVStream* stream = input.Stream();
    const std::int64_t stated = stream->duration != AV_NOPTS_VALUE ? stream->duration : stream->nb_frames;
    const std::int64_t samples = av_rescale_q(stated, stream->time_base, AVRational{1, codec->sample_rate});
    // Callers address the sound by 32-bit sample numbers, so a longer track is refused rather than
    // cut by the cast below.
    if (samples <= 0 || samples > UINT32_MAX)
        return false;
    length = static_cast<std::uint32_t>(samples);

    AVChannelLayout out;
    av_channel_layout_default(&out, format.channels);
    // Input and output rates are equal, so only the layout and sample type change and a frame
    // yields no more samples than it holds. DecodeMore sizes its output by that.
    const int made = swr_alloc_set_opts2(&converter, &out, eightBit ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16,
                                         codec->sample_rate, &codec->ch_layout, stored, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (made < 0 || swr_init(converter) < 0)
        return false;
    frame = av_frame_alloc();
    return frame != nullptr;
}

bool SoundReader::DecodeMore() {
    if (ended)
        return false;
    if (input.NextFrame(frame) != FfmpegInput::Next::Frame) {
        ended = true;
        return false;
    }
    // After a seek the first frame's timestamp says where the window begins. Without one its
    // samples cannot be placed, so the track counts as ended until the next MoveTo.
    if (!positionKnown) {
        const std::int64_t stamp = frame->best_effort_timestamp;
        if (stamp == AV_NOPTS_VALUE) {
            av_frame_unref(frame);
            ended = true;
            return false;
        }
        const AVStream* stream = input.Stream();
        windowStart = static_cast<std::uint64_t>(
            std::max<std::int64_t>(0, av_rescale_q(stamp, stream->time_base, AVRational{1, input.codec->sample_rate})));
        positionKnown = true;
    }
    const std::size_t before = window.size();
    // Room is made for the whole frame, and the window is then cut back to what the converter
    // delivered. On failure that is nothing, so WindowEnd stays exact.
    window.resize(before + static_cast<std::size_t>(frame->nb_samples) * format.blockAlign);
    std::uint8_t* out = window.data() + before;
    const int converted = swr_convert(converter, &out, frame->nb_samples,
                                      const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    av_frame_unref(frame);
    window.resize(before + static_cast<std::size_t>(std::max(converted, 0)) * format.blockAlign);
    return converted >= 0;
}

bool SoundReader::MoveTo(std::uint64_t first) {
    const AVStream* stream = input.Stream();
    const std::int64_t stamp =
        av_rescale_q(static_cast<std::int64_t>(first), AVRational{1, input.codec->sample_rate}, stream->time_base);
    window.clear();
    ended = false;
    swr_convert(converter, nullptr, 0, nullptr, 0);
    if (input.Seek(stamp)) {
        positionKnown = false;
        // One frame is decoded at once because only its timestamp shows where the seek landed; its
        // samples stay in the window for Read.
        if (DecodeMore() && windowStart <= first)
            return true;
    }
    // The seek landed late or not at all: decode from the very start instead.
    window.clear();
    ended = false;
    if (!input.Seek(0))
        return false;
    windowStart = 0;
    positionKnown = true;
    return true;
}

std::uint32_t SoundReader::Read(std::uint32_t first, std::uint32_t count, std::uint8_t* destination) {
    if (count == 0 || first >= length)
        return 0;
    // Small skips ahead are decoded through. At 44100 Hz with the window ending at 100000, reads
    // up to 276400 decode forward, while 276401 or anything before windowStart moves the decoder.
    if (first < windowStart || first > WindowEnd() + SeekAheadSeconds * format.samplesPerSec)
        if (!MoveTo(first))
            return 0;
    // Added in 64 bits, so a large count cannot wrap before it is clipped to the track's length.
    const std::uint64_t wanted = std::min<std::uint64_t>(static_cast<std::uint64_t>(first) + count, length);
    while (WindowEnd() < wanted) {
        // Drop what lies before the read, so the window never holds much more than one read.
        if (windowStart < first) {
            // Never more than the window holds: with samples 1000 to 4999 held and first at 6000,
            // 4000 are dropped and windowStart becomes 5000, so WindowEnd does not change.
            const std::uint64_t drop = std::min<std::uint64_t>(first - windowStart, window.size() / format.blockAlign);
            window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(drop * format.blockAlign));
            windowStart += drop;
        }
        if (!DecodeMore())
            break;
    }
    if (WindowEnd() <= first)
        return 0;
    // Fewer samples than asked for are returned when the data ends early. The window is kept, so a
    // following read continues from it.
    const std::uint64_t copied = std::min<std::uint64_t>(wanted, WindowEnd()) - first;
    std::memcpy(destination, window.data() + (first - windowStart) * format.blockAlign,
                static_cast<std::size_t>(copied * format.blockAlign));
    return static_cast<std::uint32_t>(copied);
}

}  // namespace tolvi
