// The AVI video picture: one frame decoded per draw into an image of the video's size, scaled into the
// picture image, looping at the end, with the first sound track streamed through a five-second buffer.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Image.h"
#include "pictures/PictureChanges.h"
#include "platform/Audio.h"
#include "platform/Video.h"

namespace tolvi {

class Host;
class SoundSystem;
class StripeWorkers;

// Drawing-mode commands of the video's own (Command takes the picture commands of PictureSource too).
constexpr std::uint32_t CommandSCAL = 0x5343414C;  // scaled drawing
constexpr std::uint32_t CommandMOVE = 0x4D4F5645;  // unscaled drawing

class VideoPicture {
public:
    VideoPicture() = default;
    VideoPicture(const VideoPicture&) = delete;
    VideoPicture& operator=(const VideoPicture&) = delete;
    ~VideoPicture() { Close(); }

    // Closes whatever was open, opens the file and shows its first frame. True when the video can be
    // decoded, with or without sound; a file whose first frame does not decode is refused too. The sound
    // track, if any, streams through `sounds`.
    bool Open(Host& host, SoundSystem& sounds, const char* path);
    // Releases the file, the sound buffer and the frame image, and resets every field.
    void Close();
    // Runs the draw routine into the destination (the puzzle's picture image): nothing, or the frame
    // scaled over the whole destination or copied unscaled into its centre, followed by Advance. A
    // destination that got this very frame in this mode at the last draw is left as it is. True when the
    // destination's pixels were drawn. Given workers, a large scaling is shared among cores. Given
    // `changes`, a draw that ScalesOver the destination notes there the squares it changed.
    bool Draw(Image* destination, StripeWorkers* workers = nullptr, PictureChanges* changes = nullptr);
    // Whether the next draw scales the frame over the same destination as the last one did, so that what
    // it changes follows from the frames alone.
    bool ScalesOver(const Image* destination) const;
    // PON plays, PlFF pauses, SCAL and MOVE choose the drawing mode; every other code (SOON and SOFF
    // too) is ignored. The value is not used.
    void Command(std::uint32_t code, std::int32_t value);
    // With a sound track: muted = value, step = 1; non-zero stops the sound at once, 0 restarts it at
    // the whole second of the current frame. Without one: nothing.
    void SetSound(std::int32_t value);

    // Decodes frame `index` and makes the frame image for it; a frame that does not decode leaves the
    // picture with nothing to draw.
    void ShowFirstFrame(std::int32_t index);
    // Puts frame `index` into the frame image: 1 when done, 2 when it was there already, 0 without a
    // frame image or when the frame does not decode (the picture then stops drawing for good).
    int ShowFrame(std::int32_t index);
    // While playing: moves on by `step` frames, looping to 0 at the end, and keeps the sound fed and
    // the step in line with it.
    void Advance();
    // Makes the stream buffer of `seconds` for the first sound track; false without a sound track or a
    // sound device.
    bool OpenAudio(SoundSystem& sounds, std::int32_t seconds);
    // Unless muted: fills the buffer from the whole second of nextFrame's time on and plays it looping.
    void StartAudio();
    // Refills the part of the buffer played since the last refill; stops at the end of the sound.
    void RefillAudio();

    std::int32_t muted = 0;  // 0: the sound track is heard
    std::uint8_t audioActive = 0;  // a sound buffer exists for the sound track
    std::uint8_t audioEnded = 1;  // all audio data has been played
    std::int32_t bufferSeconds = 0;
    VideoFile* audioStream = nullptr;  // the file, once its sound track is opened (not owned)
    std::uint32_t bytesPerSecond = 0;
    std::uint32_t bufferBytes = 0;  // bufferSeconds x bytesPerSecond
    std::uint32_t audioBytes = 0;  // length of the sound track in bytes
    std::uint32_t playedBytes = 0;  // audio bytes played since the last start: the sound clock
    std::uint32_t readBytes = 0;  // position in the sound track of the next bytes to read
    std::uint32_t lastPlayCursor = 0;  // play position in the buffer at the previous refill
    std::uint32_t sampleSize = 0;  // bytes per sample frame
    std::unique_ptr<SoundBuffer> soundBuffer;
    std::unique_ptr<VideoFile> file;
    std::int32_t shownFrame = -1;  // the frame in frameImage; -1 when none
    std::int32_t frame = 0;
    std::int32_t step = 1;  // frames to advance per draw, 1..15
    std::int32_t nextFrame = 0;  // the frame the last advance computed
    std::unique_ptr<Image> frameImage;  // width x height, laid out as the display's images are
    PictureChanges frameChanges;  // the squares of frameImage changed since the last draw
    // Draw routines: into the destination, and given the squares the frame changed there, only those.
    using DrawRoutine = void (VideoPicture::*)(Image*, StripeWorkers*, const PictureChanges*);
    DrawRoutine drawRoutine = nullptr;  // null: draw nothing
    DrawRoutine drawMode = &VideoPicture::DrawScaled;
    std::uint8_t playing = 0;  // set by the picture source and by commands
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t frameCount = 0;
    // What the last draw put where: the frame, the routine and the destination's pixels and size.
    struct Drawn {
        std::int32_t frame = -1;
        DrawRoutine routine = nullptr;
        const std::uint8_t* bits = nullptr;
        std::int32_t width = 0, height = 0;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    } drawn;

    void DrawScaled(Image* destination, StripeWorkers* workers, const PictureChanges* changed);
    void DrawUnscaled(Image* destination, StripeWorkers* workers, const PictureChanges* changed);

private:
    // Copies the next `bytes` of the sound track from readBytes into `to` and moves readBytes on; what
    // the track does not have (past its end, damaged) is silence.
    void FillFromStream(std::uint8_t* to, std::uint32_t bytes);
};

}  // namespace tolvi
