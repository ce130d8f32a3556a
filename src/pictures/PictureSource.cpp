// Loading a picture by its kind, drawing it, and passing commands on.
#include "pictures/PictureSource.h"

#include <cstring>
#include <new>
#include <string>

#include "archive/Archive.h"
#include "core/ImageOps.h"
#include "pictures/AnimationButtons.h"
#include "platform/Resources.h"

namespace tolvi {

namespace {

// Holds one picture of whichever kind and hides the kind from its callers. Both public loads
// settle a file type and meet in LoadPictureOfType, which drops the old picture, records the path,
// sound and play state, and hands over to one loader; on success that loader sets size and kind
// and moves its object into the variant. Drawing and commands then find the object through kind
// and the variant. The overlay is loaded separately and outlives a change of picture.
constexpr int OverlayResourceId = 165;

// Stretches decoded still pixels (pitch width x 2) over the whole destination.
void DrawStill(std::uint16_t* pixels, int width, int height, Image* destination, StripeWorkers* workers) {
    // Wraps the pixels in an image description without copying them. The pitch is in bytes, two
    // for each RGB565 pixel, so a row 100 pixels wide takes 200.
    Image decoded;
    decoded.bits = reinterpret_cast<std::uint8_t*>(pixels);
    decoded.width = width;
    decoded.height = height;
    decoded.pitch = width * 2;
    decoded.bitsPerPixel = 16;
    ScaleImage(destination, &decoded, workers);
}

}  // namespace

// The name outranks the content: a JPEG named "a.png" still goes to the PNG loader, while one
// named "a.dat" is recognised by its bytes. A null path ends as None and loads nothing, yet the
// old picture is gone.
bool PictureSource::LoadPicture(const PictureLoad& load, const char* path, std::int32_t soundCounter,
                                bool animationPlaying) {
    // A stored name is read as it always was; one whose end names no kind may still be a picture
    // the player chose by its content.
    PictureFileType type = PictureFileTypeOf(path ? path : "");
    if (type == PictureFileType::None)
        type = PictureFileTypeOfFile(path);
    return LoadPictureOfType(load, path, type, soundCounter, animationPlaying);
}

bool PictureSource::LoadNamedPicture(const PictureLoad& load, const char* path, std::int32_t soundCounter,
                                     bool animationPlaying) {
    return LoadPictureOfType(load, path, PictureFileTypeOfFile(path), soundCounter, animationPlaying);
}

// The old picture is destroyed before anything is checked, so a failed load leaves no picture
// rather than the previous one.
bool PictureSource::LoadPictureOfType(const PictureLoad& load, const char* path, PictureFileType type,
                                      std::int32_t soundCounter, bool animationPlaying) {
    UnloadPicture();
    kind = 0;
    tooLarge = false;
    const std::string_view name = path ? path : "";
    // Strictly smaller, to leave room for the closing zero. A path that does not fit is stored as
    // empty, not cut, so fileName never names a different file.
    const bool fits = name.size() < sizeof fileName;
    std::memcpy(fileName, name.data(), fits ? name.size() : 0);
    fileName[fits ? name.size() : 0] = '\0';
    // Set before the loaders run, because the video and archive loaders pass both values on to the
    // object they make.
    soundValue = soundCounter;
    playing = animationPlaying ? 1 : 0;
    if (name.empty() || !fits)
        return false;

    switch (type) {
    case PictureFileType::Jpeg: return LoadJpeg(load);
    case PictureFileType::Video: return LoadVideo(load);
    case PictureFileType::Png: return LoadPng(load);
    case PictureFileType::Archive: return LoadArchive(load);
    case PictureFileType::WindowsMetafile:
    case PictureFileType::EnhancedMetafile: return LoadMetafile(load, type);
    case PictureFileType::None: break;
    }
    return false;
}

bool PictureSource::LoadJpeg(const PictureLoad& load) {
    std::unique_ptr<JpegPicture> jpeg(new (std::nothrow) JpegPicture);
    if (!jpeg || !jpeg->Open(fileName, load.largest)) {
        // A failed allocation leaves no object to ask and is not reported as a picture too large.
        tooLarge = jpeg && jpeg->tooLarge;
        width = height = 0;
        return false;
    }
    // Size is read before the move below, which leaves the local pointer null.
    width = jpeg->width;
    height = jpeg->height;
    kind = KindJPEG;
    picture = std::move(jpeg);
    EnableAnimationButtons(load.host, false);
    return true;
}

bool PictureSource::LoadVideo(const PictureLoad& load) {
    std::unique_ptr<VideoPicture> video(new (std::nothrow) VideoPicture);
    if (!video || !video->Open(load.host, load.sounds, fileName)) {
        width = height = 0;
        return false;
    }
    width = video->width;
    height = video->height;
    kind = KindAVI0;
    // The new video gets the puzzle's sound and play state while the local pointer still owns it;
    // after the move it is reached through the variant.
    video->SetSound(soundValue);
    EnableAnimationButtons(load.host, true);
    video->playing = playing;
    picture = std::move(video);
    return true;
}

bool PictureSource::LoadMetafile(const PictureLoad& load, PictureFileType type) {
    // A failed load leaves width and height as they were.
    std::unique_ptr<MetafilePicture> metafile(new (std::nothrow) MetafilePicture);
    if (!metafile)
        return false;
    // Both metafile types share one class and one kind and differ just in the call that reads the
    // file; the puzzle picture's size goes to either.
    const bool loaded = type == PictureFileType::WindowsMetafile
                            ? metafile->LoadWindows(load.host, fileName, load.pictureWidth, load.pictureHeight)
                            : metafile->LoadEnhanced(load.host, fileName, load.pictureWidth, load.pictureHeight);
    if (!loaded)
        return false;
    width = metafile->width;
    height = metafile->height;
    kind = KindEWMF;
    picture = std::move(metafile);
    EnableAnimationButtons(load.host, false);
    return true;
}

bool PictureSource::LoadArchive(const PictureLoad& load) {
    // The script is named after the file: the part after the last separator less its last four
    // characters (the dot and the extension).
    const std::string_view path(fileName);
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // For "pics/sea.zvk" the base is "sea.zvk", which loses four characters and gives "sea.scn". A
    // base shorter than four characters becomes empty instead of making the subtraction wrap.
    base = base.substr(0, base.size() >= 4 ? base.size() - 4 : 0);
    const std::string scriptName = std::string(base) + ".scn";
    std::unique_ptr<Archive> archive = Archive::OpenArchiveFile(fileName, 0);
    // Asked before the archive is moved: the scene or the still picture takes it over, and the
    // still branch below is reached with the archive in hand because this branch returns either
    // way.
    if (archive->HasEntry(scriptName)) {
        kind = KindMOTI;
        auto scene = std::make_unique<Scene>(load.sounds, scriptName, std::move(archive), soundValue);
        if (scene->FrameWidth() == 0 || scene->FrameHeight() == 0)
            return false;
        width = scene->FrameWidth();
        height = scene->FrameHeight();
        EnableAnimationButtons(load.host, true);
        // Starts or stops the scene to match the puzzle's play state, as a later StSt command
        // would.
        scene->CommandScene(CommandStSt, playing);
        picture = std::move(scene);
        return true;
    }
    auto still = std::make_unique<ArchivePicture>(load.sounds, std::move(archive), EntryTag("fons"));
    still->Prepare();
    // An entry that is there but holds no readable picture cannot be cut either.
    if (!still->Ready()) {
        width = height = 0;
        return false;
    }
    width = still->width;
    height = still->height;
    kind = KindPICT;
    picture = std::move(still);
    EnableAnimationButtons(load.host, false);
    return true;
}

bool PictureSource::LoadPng(const PictureLoad& load) {
    std::unique_ptr<PngPicture> png(new (std::nothrow) PngPicture);
    if (!png || !png->Open(fileName, load.largest)) {
        tooLarge = png && png->tooLarge;
        width = height = 0;
        return false;
    }
    width = png->width;
    height = png->height;
    kind = KindPNG;
    picture = std::move(png);
    EnableAnimationButtons(load.host, false);
    return true;
}

// Assigning the empty alternative destroys the object held. As kind and size stay behind,
// HasPicture and not kind tells whether something is loaded.
void PictureSource::UnloadPicture() { picture = std::monostate{}; }

// Squares are noted by one of two routes, never both: by the video itself, or by comparing the
// finished destination at the end. The flag noted records which one applied.
bool PictureSource::DrawPicture(Image* destination, StripeWorkers* workers, PictureChanges* changes) {
    if (!HasPicture() || !destination)
        return false;
    bool noted = false;
    if (kind == KindJPEG) {
        if (const auto* jpeg = std::get_if<std::unique_ptr<JpegPicture>>(&picture))
            DrawStill((*jpeg)->pixels.get(), (*jpeg)->width, (*jpeg)->height, destination, workers);
    } else if (kind == KindPNG) {
        if (const auto* png = std::get_if<std::unique_ptr<PngPicture>>(&picture))
            DrawStill((*png)->pixels.get(), (*png)->width, (*png)->height, destination, workers);
    } else if (kind == KindAVI0) {
        if (const auto* video = std::get_if<std::unique_ptr<VideoPicture>>(&picture)) {
            // A video that does not scale over this destination gets no changes object and falls
            // back on the comparison below.
            noted = changes && (*video)->ScalesOver(destination);
            // Leaving here skips the overlay and the comparison too, so the caller learns from
            // false that there is nothing new to show.
            if (!(*video)->Draw(destination, workers, noted ? changes : nullptr))
                return false;
        }
    } else if (kind == KindEWMF) {
        if (const auto* metafile = std::get_if<std::unique_ptr<MetafilePicture>>(&picture))
            (*metafile)->Draw(destination, workers);
    } else if (kind == KindMOTI) {
        if (const auto* scene = std::get_if<std::unique_ptr<Scene>>(&picture))
            (*scene)->DrawScene(*destination, workers);
    } else if (kind == KindPICT) {
        if (const auto* still = std::get_if<std::unique_ptr<ArchivePicture>>(&picture))
            (*still)->DrawInto(*destination, workers);
    }
    // Drawn after the picture, which would otherwise paint over it, and before the comparison, so
    // that the last frame kept there includes the overlay.
    DrawOverlay(overlay, *destination);
    if (changes && !noted)
        changes->Update(*destination);
    return true;
}

// Routes the command to whichever object is loaded; a JPEG, PNG or metafile matches none of the
// branches, so other commands than StSt do nothing to it.
int PictureSource::ControlPicture(Host& host, std::uint32_t command, std::int32_t value, bool animationPlaying) {
    if (!HasPicture())
        return 0;
    auto* video = kind == KindAVI0 ? std::get_if<std::unique_ptr<VideoPicture>>(&picture) : nullptr;
    const auto* scene = std::get_if<std::unique_ptr<Scene>>(&picture);
    // Still pictures keep only the flag of StSt; an archive's still element takes the other commands.
    if (command == CommandStSt) {
        // The flag is reduced to 0 or 1, so a value of 5 is stored as 1, while a scene receives
        // the 5 itself. A video gets the flag directly instead of through Command.
        playing = value != 0 ? 1 : 0;
        if (video)
            (*video)->playing = playing;
        if (scene != nullptr)
            (*scene)->CommandScene(command, value);
    } else if (video) {
        (*video)->Command(command, value);
    } else if (scene != nullptr) {
        (*scene)->CommandScene(command, value);
    } else if (const auto* still = std::get_if<std::unique_ptr<ArchivePicture>>(&picture)) {
        (*still)->Command(command, value);
    }
    // Runs after every command, known or not, and goes by the caller's animationPlaying, not by
    // the playing flag set above.
    ShowAnimationButtons(host, animationPlaying);
    return 0;
}

// The old overlay is dropped first, so a missing or unreadable resource leaves none and
// DrawOverlay returns at once. The overlay points into the resource's bytes instead of copying its
// pixels, so they must stay readable while it is in use.
void PictureSource::LoadOverlay(std::string_view resourceType) {
    overlay.pixels = nullptr;
    overlay.x = overlay.y = 0;
    const std::span<const std::uint8_t> data = FindResource(resourceType, OverlayResourceId);
    if (!data.empty())
        ReadOverlay(overlay, data);
}

}  // namespace tolvi
