// SDL's default audio device playing the software mixer on SDL's audio thread.
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <optional>

#include "platform/audio/Mixer.h"

namespace tolvi {

namespace {

constexpr int PreferredRate = 44100;
constexpr int CallbackFrames = 2048;  // about 46 ms at the preferred rate

class SdlAudio : public AudioOutput {
public:
    ~SdlAudio() override {
        // Closing waits for a running callback, so the mixer is not used after this.
        if (device != 0)
            SDL_CloseAudioDevice(device);
        if (subsystemStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystemStarted = true;
        SDL_AudioSpec wanted = {};
        wanted.freq = PreferredRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = CallbackFrames;
        wanted.callback = &SdlAudio::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained = {};
        // SDL converts to the device's format and channels itself; only its rate is taken as it is.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0)
            return false;
        // The device opens paused, so the callback cannot run before the mixer exists.
        mixer.emplace(obtained.freq);
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    std::unique_ptr<SoundBuffer> CreateSoundBuffer(const SoundBufferDescription& description) override {
        return mixer->CreateSoundBuffer(description);
    }

private:
    static void Fill(void* self, Uint8* stream, int length) {
        // Signed 16-bit stereo in the machine's byte order, as the device was opened.
        static_cast<SdlAudio*>(self)->mixer->Mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
    }

    std::optional<Mixer> mixer;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio() {
    auto output = std::make_unique<SdlAudio>();
    if (!output->Open())
        return nullptr;
    return output;
}

}  // namespace tolvi
