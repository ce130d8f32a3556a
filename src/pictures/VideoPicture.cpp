// Playing an AVI video inside the pieces: frame by frame on the play field's timer, the sound streamed
// alongside and the frame step kept in line with it.
#include "pictures/VideoPicture.h"

#include <algorithm>
#include <cstring>

#include "core/ImageOps.h"
#include "pictures/PictureSource.h"
#include "platform/Host.h"
#include "sound/SoundSystem.h"

namespace tolvi {

namespace {

// The play field composes a frame every 66 ms: the video counts time in these, whatever its own rate.
constexpr std::int64_t FramesPerSecond = 15;
constexpr std::int32_t SoundBufferSeconds = 5;
constexpr std::int32_t MaxStep = 15;
constexpr std::int64_t AllowedDrift = 4;  // frames the picture may run ahead of or behind the sound

}  // namespace

bool VideoPicture::Open(Host& host, SoundSystem& sounds, const char* path) {
    Close();
    file = host.OpenVideo(path ? path : "");
    if (!file)
        return false;
    frameCount = file->FrameCount();
    width = file->Width();
    height = file->Height();
    ShowFirstFrame(frame);
    // A video whose first frame does not decode would never draw: refuse it, so the picture source
    // reports no picture instead of pieces cut from nothing.
    if (shownFrame < 0)
        return false;
    OpenAudio(sounds, SoundBufferSeconds);
    StartAudio();
    return true;
}

void VideoPicture::Close() {
    if (soundBuffer)
        soundBuffer->Stop();
    soundBuffer.reset();
    audioActive = 0;
    audioEnded = 1;
    frameImage.reset();
    audioStream = nullptr;
    file.reset();

    muted = 0;
    bufferSeconds = 0;
    bytesPerSecond = bufferBytes = audioBytes = playedBytes = readBytes = lastPlayCursor = sampleSize = 0;
    shownFrame = -1;
    frame = 0;
    step = 1;
    nextFrame = 0;
    drawRoutine = nullptr;
    drawMode = &VideoPicture::DrawScaled;
    playing = 0;
    width = height = frameCount = 0;
    drawn = {};
}

bool VideoPicture::ScalesOver(const Image* destination) const {
    return destination && drawRoutine == &VideoPicture::DrawScaled && drawn.routine == drawRoutine &&
           drawn.frame >= 0 && drawn.bits == destination->bits && drawn.width == destination->width &&
           drawn.height == destination->height;
}

bool VideoPicture::Draw(Image* destination, StripeWorkers* workers, PictureChanges* changes) {
    if (!drawRoutine)
        return false;
    const Drawn now{shownFrame, drawRoutine, destination ? destination->bits : nullptr,
                    destination ? destination->width : 0, destination ? destination->height : 0};
    if (destination && now == drawn) {
        // A paused film, or one slower than the ticks: the destination shows the frame already.
        Advance();
        return false;
    }
    const bool over = changes && ScalesOver(destination);
    if (over)
        changes->TakeScaled(frameChanges, destination->width, destination->height);
    frameChanges.Clear();
    (this->*drawRoutine)(destination, workers, over ? changes : nullptr);
    drawn = now;
    return destination != nullptr;
}

void VideoPicture::DrawScaled(Image* destination, StripeWorkers* workers, const PictureChanges* changed) {
    // Over the last frame, the squares that did not change hold their pixels already.
    if (changed)
        ScaleAreas(destination, frameImage.get(), changed->ChangedRuns(), workers);
    else
        ScaleImage(destination, frameImage.get(), workers);
    Advance();
}

void VideoPicture::DrawUnscaled(Image* destination, StripeWorkers*, const PictureChanges*) {
    if (destination)
        CopyImageAt(destination, (destination->width - width) / 2, (destination->height - height) / 2,
                    frameImage.get());
    Advance();
}

void VideoPicture::Command(std::uint32_t code, std::int32_t) {
    if (code == CommandPON)
        playing = 1;
    else if (code == CommandPlFF)
        playing = 0;
    else if (code == CommandSCAL)
        drawMode = &VideoPicture::DrawScaled;
    else if (code == CommandMOVE)
        drawMode = &VideoPicture::DrawUnscaled;
}

void VideoPicture::SetSound(std::int32_t value) {
    if (!audioStream)
        return;
    muted = value;
    step = 1;
    if (value != 0) {
        if (soundBuffer)
            soundBuffer->Stop();
    } else {
        StartAudio();
    }
}

void VideoPicture::ShowFirstFrame(std::int32_t index) {
    std::int32_t pitch = 0;
    if (!file || !file->DecodeFrame(index, pitch)) {
        drawRoutine = nullptr;
        return;
    }
    if (!frameImage)
        frameImage = NewGroupedImage16(width, height);
    ShowFrame(index);
}

int VideoPicture::ShowFrame(std::int32_t index) {
    if (!frameImage || !file)
        return 0;
    if (index == shownFrame)
        return 2;
    std::int32_t pitch = 0;
    const std::uint8_t* bits = file->DecodeFrame(index, pitch);
    if (!bits) {
        drawRoutine = nullptr;
        return 0;
    }
    // Compared as it is copied: the squares that change are all the next draw needs to tell.
    frameChanges.Take(*frameImage, bits, pitch);
    shownFrame = index;
    drawRoutine = drawMode;
    return 1;
}

void VideoPicture::Advance() {
    if (!playing)
        return;
    nextFrame = frame + step;
    if (nextFrame >= frameCount) {
        nextFrame = 0;
        ShowFrame(0);
        frame = 0;
        step = 1;
        if (audioStream) {
            // The sound starts over with the picture.
            if (soundBuffer)
                soundBuffer->Stop();
            StartAudio();
        }
    } else {
        ShowFrame(nextFrame);
        frame = nextFrame;
        if (audioStream)
            RefillAudio();
    }
    if (audioStream && bytesPerSecond > 0) {
        // 64-bit, so an hour of sound does not overflow the product.
        const std::int64_t expected = static_cast<std::int64_t>(playedBytes) * FramesPerSecond / bytesPerSecond;
        if (nextFrame > expected + AllowedDrift && step > 1)
            --step;
        else if (nextFrame < expected - AllowedDrift && step < MaxStep)
            ++step;
    }
}

bool VideoPicture::OpenAudio(SoundSystem& sounds, std::int32_t seconds) {
    bufferSeconds = seconds;
    if (!file || !file->HasSound())
        return false;
    audioStream = file.get();
    const VideoSoundFormat format = audioStream->SoundFormat();
    sampleSize = format.blockAlign;
    bytesPerSecond = format.avgBytesPerSec;
    audioBytes = audioStream->SoundLength() * sampleSize;
    playedBytes = readBytes = lastPlayCursor = 0;
    bufferBytes = static_cast<std::uint32_t>(bufferSeconds) * bytesPerSecond;

    SoundBufferDescription description;
    description.bufferBytes = bufferBytes;
    description.format.formatTag = 1;
    description.format.channels = format.channels;
    description.format.samplesPerSec = format.samplesPerSec;
    description.format.avgBytesPerSec = format.avgBytesPerSec;
    description.format.blockAlign = format.blockAlign;
    description.format.bitsPerSample = format.bitsPerSample;
    if (!sounds.CreateStreamBuffer(description, soundBuffer))
        return false;
    audioActive = 1;
    audioEnded = 0;
    return true;
}

void VideoPicture::FillFromStream(std::uint8_t* to, std::uint32_t bytes) {
    std::uint32_t copied = 0;
    if (audioStream && sampleSize > 0)
        copied = audioStream->ReadSound(readBytes / sampleSize, bytes / sampleSize, to) * sampleSize;
    const bool eightBit = audioStream && audioStream->SoundFormat().bitsPerSample == 8;
    std::memset(to + copied, eightBit ? 0x80 : 0, bytes - copied);
    readBytes += bytes;
}

void VideoPicture::StartAudio() {
    if (!audioActive || muted != 0 || !soundBuffer)
        return;
    soundBuffer->SetCurrentPosition(0);
    LockedRegion region;
    if (!soundBuffer->Lock(0, bufferBytes, region))
        return;
    // Whole seconds of the picture's time: the division comes first.
    readBytes = static_cast<std::uint32_t>(nextFrame / FramesPerSecond) * bytesPerSecond;
    playedBytes = readBytes;
    lastPlayCursor = 0;
    const std::uint32_t left = audioBytes > readBytes ? audioBytes - readBytes : 0;
    const std::uint32_t count = std::min(left + 1, region.firstBytes) / sampleSize * sampleSize;
    FillFromStream(region.first, count);
    // Beyond the end of the sound the buffer plays silence until the refill stops it.
    std::memset(region.first + count, audioStream->SoundFormat().bitsPerSample == 8 ? 0x80 : 0,
                region.firstBytes - count);
    soundBuffer->Unlock(region);
    audioEnded = 0;
    soundBuffer->Play(true);
}

void VideoPicture::RefillAudio() {
    if (audioEnded || !soundBuffer)
        return;
    const std::uint32_t position = soundBuffer->CurrentPosition();
    const std::uint32_t delta =
        position >= lastPlayCursor ? position - lastPlayCursor : position + bufferBytes - lastPlayCursor;
    if (delta == 0)
        return;
    playedBytes += delta;
    if (playedBytes >= audioBytes) {
        audioEnded = 1;
        soundBuffer->Stop();
        return;
    }
    LockedRegion region;
    if (!soundBuffer->Lock(lastPlayCursor, delta, region))
        return;
    FillFromStream(region.first, region.firstBytes);
    if (region.second)
        FillFromStream(region.second, region.secondBytes);
    soundBuffer->Unlock(region);
    lastPlayCursor += delta;
    if (lastPlayCursor >= bufferBytes)
        lastPlayCursor -= bufferBytes;
}

}  // namespace tolvi
