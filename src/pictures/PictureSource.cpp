// Loading a picture by the last three characters of its path, drawing it, and passing commands on.
#include "pictures/PictureSource.h"

#include <cstring>
#include <new>

#include "display/ImageOps.h"
#include "pictures/AnimationButtons.h"
#include "platform/Resources.h"

namespace {

constexpr int overlayResourceId = 165;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWith(std::string_view tail, const char* extension) {
    for (int i = 0; i < 3; ++i)
        if (Lower(tail[i]) != extension[i])
            return false;
    return true;
}

// Stretches decoded still pixels (pitch width x 2) over the whole destination.
void DrawStill(std::uint16_t* pixels, int width, int height, Image* destination) {
    Image decoded;
    decoded.bits = reinterpret_cast<std::uint8_t*>(pixels);
    decoded.width = width;
    decoded.height = height;
    decoded.pitch = width * 2;
    decoded.bitsPerPixel = 16;
    ScaleImage(destination, &decoded);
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
    if (EndsWith(tail, "png"))
        return PictureFileType::Png;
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
    case PictureFileType::Png:
        return LoadPng();
    case PictureFileType::Archive:
    case PictureFileType::WindowsMetafile:
    case PictureFileType::EnhancedMetafile:
        return false;  // no loader for this kind in this build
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

bool PictureSource::LoadPng() {
    std::unique_ptr<PngPicture> png(new (std::nothrow) PngPicture);
    if (!png || !png->Open(fileName)) {
        width = height = 0;
        return false;
    }
    width = png->width;
    height = png->height;
    kind = kindPNG;
    picture = std::move(png);
    EnableAnimationButtons(false);
    return true;
}

void PictureSource::UnloadPicture() { picture = std::monostate{}; }

void PictureSource::DrawPicture(Image* destination) {
    if (!HasPicture() || !destination)
        return;
    if (kind == kindJPEG) {
        if (const auto* jpeg = std::get_if<std::unique_ptr<JpegPicture>>(&picture))
            DrawStill((*jpeg)->pixels.get(), (*jpeg)->width, (*jpeg)->height, destination);
    } else if (kind == kindPNG) {
        if (const auto* png = std::get_if<std::unique_ptr<PngPicture>>(&picture))
            DrawStill((*png)->pixels.get(), (*png)->width, (*png)->height, destination);
    } else if (kind == kindAVI0) {
        if (const auto* video = std::get_if<std::unique_ptr<VideoPicture>>(&picture))
            (*video)->Draw(destination);
    }
    DrawOverlay(overlay, *destination);
}

int PictureSource::ControlPicture(std::uint32_t command, std::int32_t value, bool animationPlaying) {
    if (!HasPicture())
        return 0;
    auto* video = kind == kindAVI0 ? std::get_if<std::unique_ptr<VideoPicture>>(&picture) : nullptr;
    // Still pictures take no commands; of StSt they keep only the flag.
    if (command == commandStSt) {
        playing = value != 0 ? 1 : 0;
        if (video)
            (*video)->playing = playing;
    } else if (video) {
        (*video)->Command(command, value);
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
