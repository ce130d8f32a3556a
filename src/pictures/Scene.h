// An animated picture: the tracks a scene script lists, composed into a frame of the scene's own
// size and scaled into the puzzle picture on every drawing.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "archive/Archive.h"
#include "core/Image.h"
#include "pictures/SceneElements.h"
#include "pictures/SoundTrack.h"

namespace tolvi {

class SceneElement;
class SoundSystem;
class StripeWorkers;

// One track line of the script.
struct SceneTrack {
    std::uint8_t playing = 1;
    std::int32_t soundBalance = 0;
    std::uint32_t kind = 0;  // Simp, Glas, Anim, Anic, Ancw, Aniw, Bitm or Wave
    SceneElement* element = nullptr;  // one reference from the scene's elements; null for Wave
    std::unique_ptr<SoundTrack> sound;  // for Wave only
    std::vector<std::int32_t> schedule;
};

class Scene {
public:
    // Reads the script entry and builds every track at once; tracks whose schedule starts with 0
    // are started. The frame takes the size of the largest "fon0" picture (0 x 0 without one). The
    // sound tracks play into `sounds`.
    Scene(SoundSystem& sounds, std::string_view scriptName, std::unique_ptr<Archive> source, std::int32_t sound);
    // Removes the sound tracks' sounds, gives the elements back, deletes them and destroys the archive.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Draws every track into the frame in list order, advancing playing animations one step, then
    // scales the frame into the whole destination (given workers, a large scaling is shared among cores).
    void DrawScene(Image& destination, StripeWorkers* workers = nullptr);
    // Passes the command to every track in list order (see the track and sound-track rules).
    void CommandScene(std::uint32_t code, std::int32_t value);

    std::int32_t FrameWidth() const { return frame.width; }
    std::int32_t FrameHeight() const { return frame.height; }

    SoundSystem& soundSystem;
    std::unique_ptr<Archive> archive;
    std::unique_ptr<SceneElements> elements;  // made from the archive; null without one
    Image frame;
    std::int32_t soundValue = 0;
    std::list<SceneTrack> tracks;  // newest first: the script's last track line is drawn first

private:
    // Reads the script; returns the frame size the "fon0" pictures ask for.
    void ReadScript(std::string_view scriptName, std::int32_t& width, std::int32_t& height);
    // Makes the track's object; false when its name makes no element.
    bool MakeTrack(std::uint32_t code, std::string_view name, SceneTrack& track, std::int32_t& width,
                   std::int32_t& height);
    void StartTrack(SceneTrack& track);
};

}  // namespace tolvi
