// The desktop's sound output: SDL's default audio device fed by the software mixer.
#pragma once

#include <memory>

#include "platform/Audio.h"

namespace tolvi {

// Opens the default output device (SDL audio subsystem only) and starts it playing the mixer.
// Null when SDL has no device to offer.
std::unique_ptr<AudioOutput> OpenSdlAudio();

}  // namespace tolvi
