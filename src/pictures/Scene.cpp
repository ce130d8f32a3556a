// Building a scene from its script, starting tracks, composing frames and passing commands on.
#include "pictures/Scene.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "archive/EntryLineReader.h"
#include "core/ImageOps.h"
#include "pictures/PictureSource.h"
#include "pictures/SceneAnimation.h"
#include "pictures/SceneCodes.h"
#include "pictures/SceneElement.h"

namespace tolvi {

namespace {

// No scene picture comes near this; a larger frame is treated as no frame rather than letting a
// corrupt header ask for gigabytes.
constexpr std::int64_t MaxFramePixels = 16384LL * 16384LL;

// A script code as written: its four characters, the first in the highest byte.
constexpr std::uint32_t ScriptCode(const char (&text)[5]) { return FourCharCode(text[0], text[1], text[2], text[3]); }

struct TrackCode {
    std::uint32_t code;
    std::uint32_t kind;
};

constexpr TrackCode TrackCodes[] = {
    {ScriptCode("fon0"), TrackSimp}, {ScriptCode("gla0"), TrackGlas}, {ScriptCode("ani0"), TrackAnim},
    {ScriptCode("anic"), TrackAnic}, {ScriptCode("ancw"), TrackAncw}, {ScriptCode("aniw"), TrackAniw},
    {ScriptCode("bitm"), TrackBitm}, {ScriptCode("wave"), TrackWave}, {ScriptCode("wavc"), TrackWave},
};

std::uint32_t KindOf(std::uint32_t code) {
    for (const TrackCode& entry : TrackCodes) {
        if (entry.code == code)
            return entry.kind;
    }
    return 0;
}

bool IsAnimationKind(std::uint32_t kind) {
    return kind == TrackAnim || kind == TrackAnic || kind == TrackAncw || kind == TrackAniw;
}

void SkipSpace(std::string_view& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
}

// A whole number at the start of the text (after white space), as scanf's %d takes it; values
// beyond 32 bits are clamped.
bool TakeNumber(std::string_view& text, std::int32_t& number) {
    SkipSpace(text);
    const std::string digits(text.substr(0, 32));
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str())
        return false;
    number = static_cast<std::int32_t>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
    text.remove_prefix(static_cast<std::size_t>(end - digits.c_str()));
    // A number cut at 32 characters goes on: skip the rest of its digits.
    while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return true;
}

// A header line "CODE NAME N": the code's four characters, then the name and the schedule length.
bool ReadHeader(std::string_view line, std::uint32_t& code, std::string& name, std::int32_t& length) {
    if (line.size() < 4)
        return false;
    code = FourCharCode(line[0], line[1], line[2], line[3]);
    std::string_view rest = line.substr(4);
    SkipSpace(rest);
    std::size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])))
        ++end;
    if (end == 0)
        return false;
    name.assign(rest.substr(0, end));
    rest.remove_prefix(end);
    return TakeNumber(rest, length);
}

std::vector<std::int32_t> ReadSchedule(std::string_view line, std::int32_t length) {
    std::vector<std::int32_t> schedule;
    std::int32_t number = 0;
    while (static_cast<std::int32_t>(schedule.size()) < length && TakeNumber(line, number))
        schedule.push_back(number);
    return schedule;
}

}  // namespace

Scene::Scene(SoundSystem& sounds, std::string_view scriptName, std::unique_ptr<Archive> source, std::int32_t sound)
    : soundSystem(sounds),
      archive(std::move(source)),
      elements(archive ? std::make_unique<SceneElements>(*archive, sounds) : nullptr),
      soundValue(sound) {
    std::int32_t width = 0, height = 0;
    if (archive && archive->directory)
        ReadScript(scriptName, width, height);
    if (width > 0 && height > 0 && std::int64_t{width} * height <= MaxFramePixels) {
        AllocateImage(frame, width, height, PlainPitch16(width), 16);
    }
}

Scene::~Scene() {
    for (SceneTrack& track : tracks) {
        track.sound.reset();
        if (track.element != nullptr)
            elements->Release(track.element);
    }
    tracks.clear();
    elements.reset();
    archive.reset();
    FreeImage(frame);
}

void Scene::ReadScript(std::string_view scriptName, std::int32_t& width, std::int32_t& height) {
    // The reader gives an empty line for an entry it cannot load, so the script is held here
    // first: without it there are no lines to read.
    if (archive->LoadEntry(scriptName).data == nullptr)
        return;
    {
        EntryLineReader reader(*archive);
        while (const auto line = reader.NextLine(scriptName)) {
            std::uint32_t code = 0;
            std::string name;
            std::int32_t length = 0;
            if (!ReadHeader(*line, code, name, length))
                continue;
            const std::uint32_t kind = KindOf(code);
            if (kind == 0)
                continue;  // "arc0" and unknown codes: no schedule line follows
            const auto scheduleLine = reader.NextLine(scriptName);
            if (!scheduleLine)
                break;  // a header as the last line builds nothing
            SceneTrack track;
            track.kind = kind;
            track.soundBalance = soundValue;
            if (!MakeTrack(code, name, track, width, height))
                continue;
            track.schedule = ReadSchedule(*scheduleLine, length);
            tracks.push_front(std::move(track));
            if (!tracks.front().schedule.empty() && tracks.front().schedule.front() == 0)
                StartTrack(tracks.front());
        }
    }
    archive->ReleaseEntry(scriptName);
}

bool Scene::MakeTrack(std::uint32_t code, std::string_view name, SceneTrack& track, std::int32_t& width,
                      std::int32_t& height) {
    if (track.kind == TrackWave) {
        track.sound = std::make_unique<SoundTrack>(soundSystem, std::string(name), archive.get(),
                                                   code == ScriptCode("wavc"), soundValue);
        return true;
    }
    track.element = elements->Get(name);
    if (track.element == nullptr)
        return false;
    if (code == ScriptCode("fon0")) {
        track.element->Load();
        width = std::max(width, track.element->PictureWidth());
        height = std::max(height, track.element->PictureHeight());
        track.element->Unload();
    }
    if (code == ScriptCode("ancw") || code == ScriptCode("aniw"))
        track.element->Command(CommandSSET, soundValue);
    return true;
}

void Scene::StartTrack(SceneTrack& track) {
    if (track.kind == TrackWave) {
        track.sound->Start();
        return;
    }
    track.element->Load();
    const bool loops = track.kind == TrackSimp || track.kind == TrackGlas || track.kind == TrackBitm ||
                       track.kind == TrackAnic || track.kind == TrackAncw;
    track.element->Command(CommandCicl, loops ? 1 : 0);
    if (track.kind == TrackAncw || track.kind == TrackAniw)
        track.element->Command(CommandSSET, track.soundBalance);
}

void Scene::DrawScene(Image& destination, StripeWorkers* workers) {
    for (SceneTrack& track : tracks) {
        if (track.element == nullptr)
            continue;
        track.element->Draw(frame);
        if (IsAnimationKind(track.kind) && track.playing != 0) {
            if (auto* animation = dynamic_cast<SceneAnimation*>(track.element))
                animation->Advance();
        }
    }
    ScaleImage(&destination, &frame, workers);
}

void Scene::CommandScene(std::uint32_t code, std::int32_t value) {
    for (SceneTrack& track : tracks) {
        if (code == CommandPON) {
            track.playing = 1;
            ++track.soundBalance;
        } else if (code == CommandSOON) {
            ++track.soundBalance;
        } else if (code == CommandPlFF) {
            track.playing = 0;
            --track.soundBalance;
        } else if (code == CommandSOFF) {
            --track.soundBalance;
        } else if (code == CommandStSt) {
            track.playing = value != 0 ? 1 : 0;
        }
        if (IsAnimationKind(track.kind)) {
            track.element->Command(code, value);
        } else if (track.kind == TrackWave) {
            track.sound->Command(code);
        }
    }
}

}  // namespace tolvi
