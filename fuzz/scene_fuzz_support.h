// What the scene fuzz targets share: a sound system on a fake host's mixer, and element exercises.
#pragma once

#include <cstdint>

#include "core/Image.h"
#include "pictures/PictureSource.h"
#include "pictures/SceneAnimation.h"
#include "pictures/SceneCodes.h"
#include "pictures/SceneElement.h"
#include "platform/fake/FakeHost.h"
#include "sound/SoundSystem.h"

namespace tolvi {

namespace scene_fuzz {

// A sound system started on a fake host of its own, the host declared first so that it outlives it.
struct StartedSounds {
    StartedSounds() { sounds.StartSound(host, WindowId::PlayField); }

    FakeHost host;
    SoundSystem sounds;
};

// Loads, draws, hits, moves and steers the element through every command and cycle mode.
inline void Exercise(SceneElement& element, Image& canvas) {
    element.Load();
    element.Draw(canvas);
    element.DrawAt(canvas, -3, 5);
    element.HitTest(1, 1);
    element.HitTest(element.frameHeader.x, element.frameHeader.y);
    element.MoveBy(-7, 2);
    element.Draw(canvas);
    for (std::int32_t mode = 0; mode <= 4; ++mode) {
        element.Command(CommandCicl, mode);
        element.Command(CommandStep, mode - 2);
        for (int i = 0; i < 6; ++i) {
            element.Command(CommandNext, 0);
            element.Draw(canvas);
        }
    }
    element.Command(CommandFaze, 1);
    element.Command(CommandSOFF, 0);
    element.Command(CommandFaze, 0);
    element.Command(CommandSSET, 0);
    element.Command(CommandFGet, 0);
    element.Command(CommandHide, 0);
    element.Command(CommandShow, 0);
    element.SetPosition(1000000, -1000000);
    element.Draw(canvas);
    element.Unload();
}

}  // namespace scene_fuzz

}  // namespace tolvi
