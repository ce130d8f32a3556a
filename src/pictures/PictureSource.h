// The puzzle's picture, whatever its kind: loading by file type, drawing the current frame, commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "core/FourCharCode.h"
#include "core/Image.h"
#include "core/PathLimit.h"
#include "pictures/ArchivePicture.h"
#include "pictures/JpegPicture.h"
#include "pictures/MetafilePicture.h"
#include "pictures/PictureFileType.h"
#include "pictures/PictureOverlay.h"
#include "pictures/PngPicture.h"
#include "pictures/Scene.h"
#include "pictures/StillSize.h"
#include "pictures/VideoPicture.h"

namespace tolvi {

class Host;
class SoundSystem;
class StripeWorkers;

// What loading a picture needs besides its file: the host that opens and renders it and switches the
// animation buttons, the sound system a moving picture plays into, the largest picture the field can
// reach (a still picture is kept no larger) and the puzzle picture's size (a Windows metafile without
// a box of its own is rendered at it).
struct PictureLoad {
    Host& host;
    SoundSystem& sounds;
    StillSize largest;
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
};

// Which kind of object a loaded picture is.
constexpr std::uint32_t KindAVI0 = FourCharCode('A', 'V', 'I', '0');  // video
constexpr std::uint32_t KindMOTI = FourCharCode('M', 'O', 'T', 'I');  // animated scene from an archive
constexpr std::uint32_t KindPICT = FourCharCode('P', 'I', 'C', 'T');  // still picture from an archive
constexpr std::uint32_t KindJPEG = FourCharCode('J', 'P', 'E', 'G');
constexpr std::uint32_t KindEWMF = FourCharCode('E', 'W', 'M', 'F');  // Windows or enhanced metafile
constexpr std::uint32_t KindPNG = FourCharCode('P', 'N', 'G', ' ');  // still PNG picture

// Commands of ControlPicture. PlFF has a small l: moving pictures compare against exactly this value.
constexpr std::uint32_t CommandPON = FourCharCode('\0', 'P', 'O', 'N');  // animation play on
constexpr std::uint32_t CommandPlFF = FourCharCode('P', 'l', 'F', 'F');  // animation play off
constexpr std::uint32_t CommandSOON = FourCharCode('S', 'O', 'O', 'N');  // sound on
constexpr std::uint32_t CommandSOFF = FourCharCode('S', 'O', 'F', 'F');  // sound off
constexpr std::uint32_t CommandStSt = FourCharCode('S', 't', 'S', 't');  // start (value != 0) or stop

static_assert(CommandPON == 0x00504F4E && CommandPlFF == 0x506C4646 && CommandStSt == 0x53745374);
static_assert(KindAVI0 == 0x41564930 && KindJPEG == 0x4A504547 && KindEWMF == 0x45574D46);

class PictureSource {
public:
    PictureOverlay overlay;
    std::uint8_t playing = 0;  // the animation runs; taken from the puzzle at load, changed by StSt
    std::int32_t soundValue = 0;  // the puzzle's sound counter at load: 0 sound on, negative off
    std::int32_t width = 0;  // size of the loaded picture: native, or a large still one as it is kept
    std::int32_t height = 0;
    char fileName[maxPathBytes] = {};  // the path last given to LoadPicture, kept for saving
    std::uint32_t kind = 0;  // kind of the picture last loaded; 0 when none was
    bool tooLarge = false;  // the last load refused a still picture for its size

    // Replaces whatever was loaded by the picture at path, a name read from a stored puzzle: its kind
    // is chosen by its last three characters, or by its first bytes when those name none. A still
    // picture is kept no larger than load.largest.
    // soundCounter and animationPlaying are the puzzle's. True when a picture was loaded; an empty
    // path, an unknown type, a path of maxPathBytes or more, or a file that does not load give false.
    bool LoadPicture(const PictureLoad& load, const char* path, std::int32_t soundCounter, bool animationPlaying);
    // The same for a file the player names: its kind comes from its first bytes, whatever its name.
    bool LoadNamedPicture(const PictureLoad& load, const char* path, std::int32_t soundCounter, bool animationPlaying);
    // Destroys the loaded picture; kind, size and overlay stay.
    void UnloadPicture();
    bool HasPicture() const { return !std::holds_alternative<std::monostate>(picture); }
    // Draws the current frame over the whole destination, then the overlay. Nothing without a picture.
    // A video whose frame the destination shows already is not drawn again. True when the destination's
    // pixels were drawn. Given `changes`, notes there the squares the draw changed: a film scaled over
    // its last frame tells them from its frames, any other picture is compared with its last frame.
    bool DrawPicture(Image* destination, StripeWorkers* workers = nullptr, PictureChanges* changes = nullptr);
    // Forwards a play or sound command, then brings the animation buttons in line with the puzzle's
    // animationPlaying. Nothing at all without a picture. Always 0.
    int ControlPicture(Host& host, std::uint32_t command, std::int32_t value, bool animationPlaying);
    // Makes resource 165 of the named type the overlay; no such resource, no overlay.
    void LoadOverlay(std::string_view resourceType);

private:
    bool LoadPictureOfType(const PictureLoad& load, const char* path, PictureFileType type, std::int32_t soundCounter,
                           bool animationPlaying);
    bool LoadJpeg(const PictureLoad& load);
    bool LoadMetafile(const PictureLoad& load, PictureFileType type);
    bool LoadVideo(const PictureLoad& load);
    // A "zvk" file: the scene of its script named after the file, else its still "fons" picture.
    bool LoadArchive(const PictureLoad& load);
    bool LoadPng(const PictureLoad& load);

    // The loaded picture object; while one is loaded its alternative matches kind.
    std::variant<std::monostate, std::unique_ptr<JpegPicture>, std::unique_ptr<MetafilePicture>,
                 std::unique_ptr<VideoPicture>, std::unique_ptr<ArchivePicture>, std::unique_ptr<Scene>,
                 std::unique_ptr<PngPicture>>
        picture;
};

}  // namespace tolvi
