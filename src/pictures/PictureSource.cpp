// Loading a picture by the last three characters of its path, drawing it, and passing commands on.
#include "pictures/PictureSource.h"

#include <cstring>
#include <string>
#include <new>

#include "display/ImageOps.h"
#include "pictures/AnimationButtons.h"
#include "pictures/Archive.h"
#include "platform/Resources.h"
#include "shell/Globals.h"

namespace {

constexpr int overlayResourceId = 165;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWith(std::string_view tail, const char* extension) {
    for (int i = 0; i < 3; ++i)
        if (Lower(tail[i]) != extension[i])
            return false;
    return true;
}

}  // namespace

PictureFileType PictureFileTypeOf(std::string_view path) {
    if (path.size() < 3)
        return PictureFileType::None;
    const std::string_view tail = path.substr(path.size() - 3);
    if (EndsWith(tail, "avi"))
        return PictureFileType::Video;
    if (EndsWith(tail, "zvk"))
        return PictureFileType::Archive;
    if (EndsWith(tail, "jpg"))
        return PictureFileType::Jpeg;
    if (EndsWith(tail, "wmf"))
        return PictureFileType::WindowsMetafile;
    if (EndsWith(tail, "emf"))
        return PictureFileType::EnhancedMetafile;
    return PictureFileType::None;
}

bool PictureSource::LoadPicture(const char* path, std::int32_t soundCounter, bool animationPlaying) {
    UnloadPicture();
    kind = 0;
    const std::string_view name = path ? path : "";
    const bool fits = name.size() < sizeof fileName;
    std::memcpy(fileName, name.data(), fits ? name.size() : 0);
    fileName[fits ? name.size() : 0] = '\0';
    soundValue = soundCounter;
    playing = animationPlaying ? 1 : 0;
    if (name.empty() || !fits)
        return false;

    switch (PictureFileTypeOf(name)) {
    case PictureFileType::Jpeg:
        return LoadJpeg();
    case PictureFileType::Video:
        return LoadVideo();
    case PictureFileType::Archive:
        return LoadArchive();
    case PictureFileType::WindowsMetafile:
    case PictureFileType::EnhancedMetafile:
        return LoadMetafile(PictureFileTypeOf(name));
    case PictureFileType::None:
        break;
    }
    return false;
}

bool PictureSource::LoadJpeg() {
    std::unique_ptr<JpegPicture> jpeg(new (std::nothrow) JpegPicture);
    if (!jpeg || !jpeg->Open(fileName)) {
        width = height = 0;
        return false;
    }
    width = jpeg->width;
    height = jpeg->height;
    kind = kindJPEG;
    picture = std::move(jpeg);
    EnableAnimationButtons(false);
    return true;
}

bool PictureSource::LoadVideo() {
    std::unique_ptr<VideoPicture> video(new (std::nothrow) VideoPicture);
    if (!video || !video->Open(fileName)) {
        width = height = 0;
        return false;
    }
    width = video->width;
    height = video->height;
    kind = kindAVI0;
    video->SetSound(soundValue);
    EnableAnimationButtons(true);
    video->playing = playing;
    picture = std::move(video);
    return true;
}

bool PictureSource::LoadMetafile(PictureFileType type) {
    // A failed load leaves width and height as they were.
    std::unique_ptr<MetafilePicture> metafile(new (std::nothrow) MetafilePicture);
    if (!metafile)
        return false;
    const bool loaded = type == PictureFileType::WindowsMetafile ? metafile->LoadWindows(fileName, pictureWidth, pictureHeight)
                                                                 : metafile->LoadEnhanced(fileName, pictureWidth, pictureHeight);
    if (!loaded)
        return false;
    width = metafile->width;
    height = metafile->height;
    kind = kindEWMF;
    picture = std::move(metafile);
    EnableAnimationButtons(false);
    return true;
}

bool PictureSource::LoadArchive() {
    // The script is named after the file: the part after the last separator less its last four
    // characters (the dot and the extension).
    const std::string_view path(fileName);
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    base = base.substr(0, base.size() >= 4 ? base.size() - 4 : 0);
    const std::string scriptName = std::string(base) + ".scn";
    std::unique_ptr<Archive> archive = Archive::OpenArchiveFile(fileName, 0);
    if (archive->HasEntry(scriptName)) {
        kind = kindMOTI;
        auto scene = std::make_unique<Scene>(scriptName, std::move(archive), soundValue);
        if (scene->FrameWidth() == 0 || scene->FrameHeight() == 0) return false;
        width = scene->FrameWidth();
        height = scene->FrameHeight();
        EnableAnimationButtons(true);
        scene->CommandScene(commandStSt, playing);
        picture = std::move(scene);
        return true;
    }
    auto still = std::make_unique<ArchivePicture>(std::move(archive), EntryTag("fons"));
    still->Prepare();
    // An entry that is there but holds no readable picture cannot be cut either.
    if (!still->Ready()) {
        width = height = 0;
        return false;
    }
    width = still->width;
    height = still->height;
    kind = kindPICT;
    picture = std::move(still);
    EnableAnimationButtons(false);
    return true;
}

void PictureSource::UnloadPicture() { picture = std::monostate{}; }

void PictureSource::DrawPicture(Image* destination) {
    if (!HasPicture() || !destination)
        return;
    if (kind == kindJPEG) {
        if (const auto* jpeg = std::get_if<std::unique_ptr<JpegPicture>>(&picture)) {
            Image decoded;
            decoded.bits = reinterpret_cast<std::uint8_t*>((*jpeg)->pixels.get());
            decoded.width = (*jpeg)->width;
            decoded.height = (*jpeg)->height;
            decoded.pitch = (*jpeg)->width * 2;
            decoded.bitsPerPixel = 16;
            ScaleImage(destination, &decoded);
        }
    } else if (kind == kindAVI0) {
        if (const auto* video = std::get_if<std::unique_ptr<VideoPicture>>(&picture))
            (*video)->Draw(destination);
    } else if (kind == kindEWMF) {
        if (const auto* metafile = std::get_if<std::unique_ptr<MetafilePicture>>(&picture))
            (*metafile)->Draw(destination);
    } else if (kind == kindMOTI) {
        if (const auto* scene = std::get_if<std::unique_ptr<Scene>>(&picture)) (*scene)->DrawScene(*destination);
    } else if (kind == kindPICT) {
        if (const auto* still = std::get_if<std::unique_ptr<ArchivePicture>>(&picture)) (*still)->DrawInto(*destination);
    }
    DrawOverlay(overlay, *destination);
}

int PictureSource::ControlPicture(std::uint32_t command, std::int32_t value, bool animationPlaying) {
    if (!HasPicture())
        return 0;
    auto* video = kind == kindAVI0 ? std::get_if<std::unique_ptr<VideoPicture>>(&picture) : nullptr;
    const auto* scene = std::get_if<std::unique_ptr<Scene>>(&picture);
    // Still pictures keep only the flag of StSt; an archive's still element takes the other commands.
    if (command == commandStSt) {
        playing = value != 0 ? 1 : 0;
        if (video)
            (*video)->playing = playing;
        if (scene != nullptr) (*scene)->CommandScene(command, value);
    } else if (video) {
        (*video)->Command(command, value);
    } else if (scene != nullptr) {
        (*scene)->CommandScene(command, value);
    } else if (const auto* still = std::get_if<std::unique_ptr<ArchivePicture>>(&picture)) {
        (*still)->Command(command, value);
    }
    ShowAnimationButtons(animationPlaying);
    return 0;
}

void PictureSource::LoadOverlay(std::string_view resourceType) {
    overlay.pixels = nullptr;
    overlay.x = overlay.y = 0;
    const std::span<const std::uint8_t> data = FindResource(resourceType, overlayResourceId);
    if (!data.empty())
        ReadOverlay(overlay, data);
}
