// Decoding the picture track forward, seeking to a key frame only when that saves decoding.
#include "platform/video/FrameReader.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace tolvi {

FrameReader::~FrameReader() {
    av_frame_free(&pending);
    av_frame_free(&candidate);
    sws_freeContext(scaler);
}

bool FrameReader::Open(const std::string& path) {
    if (!input.Open(path, AVMEDIA_TYPE_VIDEO))
        return false;
    const AVStream* stream = input.Stream();
    width = stream->codecpar->width;
    height = stream->codecpar->height;
    // The AVI header's frame count; the index's count when the header gives none.
    std::int64_t frames = stream->nb_frames > 0 ? stream->nb_frames : stream->duration;
    frameCount = frames > 0 && frames <= INT32_MAX ? static_cast<std::int32_t>(frames) : 0;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || frameCount <= 0)
        return false;
    pending = av_frame_alloc();
    candidate = av_frame_alloc();
    pitch = width * 2;
    pixels.assign(static_cast<std::size_t>(pitch) * height, 0);
    return pending && candidate;
}

bool FrameReader::NeedsSeek(std::int64_t index) const {
    // Frames between the one shown and the next to come do not exist (all of them were decoded on the
    // way here), so the shown frame still answers for them.
    const std::int64_t next = havePending ? pendingIndex : lastDecoded + 1;
    if (index < next)
        return shownIndex < 0 || index < shownIndex;
    const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(input.Stream(), index, AVSEEK_FLAG_BACKWARD);
    return key && key->timestamp > next;
}

void FrameReader::Restart(std::int64_t index) {
    input.Seek(index);
    havePending = false;
    av_frame_unref(pending);
    lastDecoded = -1;
    shownIndex = -1;
}

const std::uint8_t* FrameReader::Decode(std::int32_t index, std::int32_t& rowPitch) {
    rowPitch = pitch;
    if (index < 0 || index >= frameCount)
        return nullptr;
    if (index == answered || index == shownIndex) {
        answered = index;
        return pixels.data();
    }
    answered = -1;
    if (NeedsSeek(index))
        Restart(index);

    bool found = false;
    std::int64_t foundIndex = 0;
    for (;;) {
        if (!havePending) {
            const FfmpegInput::Next next = input.NextFrame(pending);
            if (next == FfmpegInput::Next::Damaged)
                return nullptr;
            if (next == FfmpegInput::Next::End)
                break;
            const std::int64_t stamp = pending->best_effort_timestamp;
            pendingIndex = stamp != AV_NOPTS_VALUE ? stamp : lastDecoded + 1;
            lastDecoded = pendingIndex;
            havePending = true;
        }
        if (pendingIndex > index)
            break;
        av_frame_unref(candidate);
        av_frame_move_ref(candidate, pending);
        havePending = false;
        found = true;
        foundIndex = pendingIndex;
        if (foundIndex == index)
            break;
    }
    if (found) {
        if (!Convert(candidate))
            return nullptr;
        shownIndex = foundIndex;
    } else if (shownIndex < 0 || !havePending) {
        // Nothing at or before the index: the data ends before the frames the header promised.
        return nullptr;
    }
    answered = index;
    return pixels.data();
}

bool FrameReader::Convert(const AVFrame* source) {
    scaler = sws_getCachedContext(scaler, source->width, source->height, static_cast<AVPixelFormat>(source->format),
                                  width, height, AV_PIX_FMT_RGB565LE, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return false;
    std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {pitch, 0, 0, 0};
    return sws_scale(scaler, source->data, source->linesize, 0, source->height, planes, strides) == height;
}

}  // namespace tolvi
