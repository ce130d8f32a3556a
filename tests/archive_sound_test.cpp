// Tests of the archive sounds of the sound system: loading by name and archive, playing, stopping,
// removing by name, by archive and all at once, with archives packed in the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "packing/ArchiveWriter.h"
#include "platform/fake/FakeHost.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

using Samples = std::vector<std::int16_t>;

// Tests describe their sounds with these, SoundArchive packs them into an archive in memory, and
// the fixture's SoundSystem loads and plays them from there. Pull then mixes frames out of the
// fake device, so a test compares what would be heard with the numbers it put in. Held looks from
// the archive's side, telling whether a sound still keeps its entry.
struct SoundSpec {
    std::string name;
    Samples samples;  // 16-bit mono at 44100 Hz, the fake device's rate, so they come out as they are
    // Applies to the samples entry only; the head entry is stored plain whatever is chosen here.
    PackMethod method = PackMethod::Stored;
};

// Low byte first, and bits above the sixteenth are dropped: 44100 is 0xAC44 and becomes 44 AC.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, which together with Put16 gives four bytes in little-endian order.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A sound entry's head: the wave format block, then where the samples are stored.
std::vector<std::uint8_t> Head(int bits, std::uint32_t offset, std::uint32_t unpacked, std::uint32_t stored) {
    // The fields add up to 18 bytes of format and 12 of sizes and offset, the 30 bytes of
    // ArchiveSoundEntrySize. Their order is the layout the reader expects, so none can move.
    std::vector<std::uint8_t> out;
    // Format tag 1 is PCM, and the second 1 is the channel count.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 44100);
    // Bytes per second, then bytes per frame: 88200 and 2 for 16 bits, 132300 and 3 for 24.
    Put32(out, 44100 * bits / 8);
    Put16(out, static_cast<std::uint32_t>(bits / 8));
    Put16(out, static_cast<std::uint32_t>(bits));
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, unpacked);
    Put32(out, stored);
    return out;
}

// Negative samples go out in two's complement: -7000 is 0xE4A8 and becomes A8 E4.
std::vector<std::uint8_t> Pcm(const Samples& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

// An archive in memory, as a program resource would hold it.
struct PackedArchive {
    explicit PackedArchive(std::vector<std::uint8_t> data)
        : bytes(std::move(data)),
          archive(std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0)) {
    }
    // Must stay declared before the archive, which reads through a span over these bytes: members
    // are built in this order and destroyed in reverse. The archive is a pointer so that a test
    // can destroy it while the bytes live on.
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Archive> archive;

    // Whether the entry's data is held by someone: a load then comes from the cache and carries no tag.
    bool Held(const std::string& name) {
        // The load and the release cancel out, so asking does not change the count. If nobody held
        // the entry, the load reads it afresh and brings its tag, which must not be zero for this
        // to work. A failed load also gives false, so the answer says nothing once the archive's
        // stream has failed. After the release, data is only tested for null, not read.
        const LoadedEntry entry = archive->LoadEntry(name);
        archive->ReleaseEntry(name);
        return entry.data && entry.type == 0;
    }
};

// Uses EXPECT because an ASSERT cannot return from a function with a result; a failed write is
// reported with its error and the test goes on.
std::vector<std::uint8_t> Write(const std::vector<PackEntry>& entries) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(WriteArchive("sounds", entries, out, error)) << error;
    return out;
}

// Each sound is a head entry of its name and a samples entry "<name>_s"; the heads are written once to
// learn where the samples land, then again pointing at them (stored as they are, so nothing moves).
std::unique_ptr<PackedArchive> SoundArchive(const std::vector<SoundSpec>& specs, std::vector<PackEntry> extra = {}) {
    // Both passes go through this one builder, so entries, order and sizes are the same and only
    // the contents of the heads differ.
    const auto entries = [&](const std::vector<std::vector<std::uint8_t>>& heads) {
        std::vector<PackEntry> all;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            all.push_back({specs[i].name, EntryTag("wav0"), heads[i], PackMethod::Stored});
            all.push_back({specs[i].name + "_s", EntryTag("pcm0"), Pcm(specs[i].samples), specs[i].method});
        }
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // Zeros stand in for the places not yet known. A head has the same length whatever its values,
    // so filling them in later shifts nothing.
    std::vector<std::vector<std::uint8_t>> heads(specs.size(), Head(16, 0, 0, 0));
    PackedArchive first(Write(entries(heads)));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const DirectoryEntry* samples = first.archive->FindEntry(specs[i].name + "_s");
        // The directory counts offsets from the data area, as a head does, so the values are
        // copied unchanged.
        heads[i] = Head(16, samples->offset, samples->unpackedSize, samples->storedSize);
    }
    return std::make_unique<PackedArchive>(Write(entries(heads)));
}

class ArchiveSoundTest : public ::testing::Test {
protected:
    // Runs before each test on a fresh host and sound system, so no sound carries over from one
    // test to the next.
    void SetUp() override { sounds.StartSound(host, WindowId::PlayField); }

    // Mixing moves the playing sounds on, so each call continues where the last one ended. The
    // device delivers left and right in turn, hence two values per frame, of which the left is
    // kept.
    Samples Pull(int frames) {
        std::vector<std::int16_t> out(std::size_t(frames) * 2);
        host.audio.Mix(out.data(), frames);
        Samples left;
        for (int i = 0; i < frames; ++i)
            left.push_back(out[2 * i]);
        return left;
    }

    // Counts the linked list, in which stopped sounds stay until they are removed.
    int Loaded() const {
        int n = 0;
        for (ArchiveSound* s = sounds.sounds; s; s = s->next)
            ++n;
        return n;
    }

    // Declared before the sound system, so that it outlives it: members are destroyed in reverse
    // order.
    FakeHost host;
    SoundSystem sounds;
};

TEST_F(ArchiveSoundTest, PlayingOnceTwiceLoadsOnceAndStartsOverEachTime) {
    auto pond = SoundArchive({{"croak", {100, 200, 300, 400}}});
    ArchiveSound* first = sounds.PlayOnce("croak", pond->archive.get(), 100);
    ASSERT_NE(first, nullptr);
    // Stops halfway on purpose: the second play must begin again at 100 instead of going on with
    // 300.
    EXPECT_EQ(Pull(2), (Samples{100, 200}));
    EXPECT_EQ(sounds.PlayOnce("CROAK", pond->archive.get(), 100), first) << "names ignore case";
    EXPECT_EQ(Pull(6), (Samples{100, 200, 300, 400, 0, 0}));
    EXPECT_EQ(Loaded(), 1);
    EXPECT_STREQ(first->name, "croak") << "the name it was loaded by";
    EXPECT_EQ(first->archive, pond->archive.get());
    EXPECT_TRUE(pond->Held("croak")) << "the entry stays loaded while the sound exists";
}

TEST_F(ArchiveSoundTest, LoopingResumesWhereItWasStopped) {
    auto pond = SoundArchive({{"crickets", {1, 2, 3, 4}}});
    ASSERT_TRUE(sounds.PlayLooping("crickets", pond->archive.get(), 100));
    // Six frames of a four-sample loop leave the position at the third sample, so play resumes
    // with 3, 4, 1 after the stop.
    EXPECT_EQ(Pull(6), (Samples{1, 2, 3, 4, 1, 2}));
    sounds.StopSound("Crickets", pond->archive.get());
    EXPECT_EQ(Pull(2), (Samples{0, 0}));
    EXPECT_EQ(Loaded(), 1) << "a stopped sound stays loaded";
    sounds.PlayLooping("crickets", pond->archive.get(), 100);
    EXPECT_EQ(Pull(3), (Samples{3, 4, 1}));
    sounds.StopSound("nothing", pond->archive.get());
    // Without an archive the name matches nothing, so the loop goes on with its next sample, 2.
    sounds.StopSound("crickets", nullptr);
    EXPECT_EQ(Pull(1), (Samples{2})) << "stopping what is not loaded changes nothing";
}

TEST_F(ArchiveSoundTest, VolumeIsSetAtLoadAndByEveryPlay) {
    auto pond = SoundArchive({{"loud", {20000}}, {"soft", {20000}}});
    ArchiveSound* loud = sounds.LoadSound("loud", pond->archive.get(), 100);
    ArchiveSound* soft = sounds.LoadSound("soft", pond->archive.get(), 0);
    ASSERT_TRUE(loud && soft);
    EXPECT_EQ(loud->buffer->Volume(), 0);
    // Volumes 0 to 100 map evenly onto -3000 to 0, in hundredths of a decibel, so 50 gives -1500.
    EXPECT_EQ(soft->buffer->Volume(), -3000);
    EXPECT_EQ(soft->volume, 0);
    EXPECT_EQ(sounds.LoadSound("soft", pond->archive.get(), 100)->buffer->Volume(), -3000)
        << "a loaded sound is returned as it is";
    sounds.PlayOnce("soft", pond->archive.get(), 50);
    EXPECT_EQ(soft->buffer->Volume(), -1500);
    // -15 dB is a factor of 10^(-15/20), about 0.1778, so 20000 comes out near 3556. Only "soft"
    // is heard, as "loud" has been loaded but not played.
    EXPECT_NEAR(Pull(1)[0], 20000 * 0.1778, 3);
    sounds.PlayLooping("loud", pond->archive.get(), 0);
    EXPECT_EQ(loud->buffer->Volume(), -3000);
}

TEST_F(ArchiveSoundTest, CompressedSamplesAreUnpacked) {
    Samples ramp;
    // Runs from -7000 to 7700 and repeats every 50 samples, twelve times in all, which gives both
    // compressors matches to find.
    for (int i = 0; i < 600; ++i)
        ramp.push_back(static_cast<std::int16_t>((i % 50) * 300 - 7000));
    for (PackMethod method : {PackMethod::Lzss, PackMethod::Huffman, PackMethod::Stored}) {
        auto pond = SoundArchive({{"water", ramp, method}});
        ASSERT_TRUE(sounds.PlayOnce("water", pond->archive.get(), 100)) << int(method);
        EXPECT_EQ(Pull(600), ramp) << int(method);
        sounds.RemoveSound("water", pond->archive.get());
    }
}

TEST_F(ArchiveSoundTest, TheSameNameInTwoArchivesIsTwoSounds) {
    auto first = SoundArchive({{"splash", {10, 10}}});
    auto second = SoundArchive({{"splash", {1, 1}}});
    ArchiveSound* a = sounds.PlayLooping("splash", first->archive.get(), 100);
    ArchiveSound* b = sounds.PlayLooping("splash", second->archive.get(), 100);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The sum 10 + 1 shows that both sounds play, not one of them twice.
    EXPECT_EQ(Pull(2), (Samples{11, 11}));
    sounds.RemoveSound("splash", first->archive.get());
    EXPECT_EQ(Pull(2), (Samples{1, 1}));
    EXPECT_EQ(sounds.sounds, b);
    EXPECT_FALSE(first->Held("splash")) << "the removed sound gave its entry back";
    EXPECT_TRUE(second->Held("splash"));
}

TEST_F(ArchiveSoundTest, RemovingOneFromTheMiddleKeepsTheOthers) {
    auto pond = SoundArchive({{"one", {1}}, {"two", {2}}, {"three", {3}}});
    ArchiveSound* one = sounds.LoadSound("one", pond->archive.get(), 100);
    sounds.LoadSound("two", pond->archive.get(), 100);
    ArchiveSound* three = sounds.LoadSound("three", pond->archive.get(), 100);
    // New sounds go to the front, so the list is three, two, one, and this removal has to link
    // three to one.
    sounds.RemoveSound("TWO", pond->archive.get());
    EXPECT_EQ(Loaded(), 2);
    EXPECT_EQ(sounds.sounds, three);
    EXPECT_EQ(three->next, one);
    EXPECT_FALSE(pond->Held("two"));
    EXPECT_EQ(sounds.PlayOnce("one", pond->archive.get(), 100), one);
    EXPECT_EQ(sounds.PlayOnce("three", pond->archive.get(), 100), three);
    // 1 + 3 in the first frame, then silence, as each sound is one sample long.
    EXPECT_EQ(Pull(2), (Samples{4, 0}));
    sounds.RemoveSound("two", pond->archive.get());
    sounds.RemoveSound("one", nullptr);
    EXPECT_EQ(Loaded(), 2) << "removing what is not loaded changes nothing";
}

TEST_F(ArchiveSoundTest, DestroyingAnArchiveRemovesExactlyItsSoundsFromEverySoundSystem) {
    SoundSystem second;
    auto wind = SoundArchive({{"gust", {100, 100}}, {"hum", {1000, 1000}}});
    auto rain = SoundArchive({{"drops", {7, 7}}});
    second.StartSound(host, WindowId::PlayField);
    sounds.PlayLooping("gust", wind->archive.get(), 100);
    sounds.PlayLooping("drops", rain->archive.get(), 100);
    sounds.PlayLooping("hum", wind->archive.get(), 100);
    second.PlayLooping("gust", wind->archive.get(), 100);
    // 100 + 7 + 1000 from the first system and 100 from the second: both mix into the same device.
    EXPECT_EQ(Pull(1), (Samples{1207}));
    // Destroys the archive alone. Its sounds must leave both systems without a call to either,
    // while the rain goes on.
    wind->archive.reset();
    EXPECT_EQ(Loaded(), 1);
    EXPECT_EQ(sounds.sounds->archive, rain->archive.get());
    EXPECT_EQ(second.sounds, nullptr);
    EXPECT_EQ(Pull(2), (Samples{7, 7}));
}

TEST_F(ArchiveSoundTest, RemovingAllReleasesEveryBufferAndEntry) {
    auto first = SoundArchive({{"a", {5}}, {"b", {6}}});
    auto second = SoundArchive({{"c", {7}}});
    sounds.LoadJoinSound(159);
    sounds.PlayLooping("a", first->archive.get(), 100);
    sounds.PlayLooping("b", first->archive.get(), 100);
    sounds.PlayLooping("c", second->archive.get(), 100);
    sounds.RemoveAllSounds();
    EXPECT_EQ(sounds.sounds, nullptr);
    // The join sound is kept apart from the list of archive sounds, so it needs its own check.
    EXPECT_FALSE(sounds.joinSound);
    EXPECT_FALSE(first->Held("a"));
    EXPECT_FALSE(first->Held("b"));
    EXPECT_FALSE(second->Held("c"));
    EXPECT_EQ(Pull(2), (Samples{0, 0}));
}

TEST_F(ArchiveSoundTest, WhatCannotBeLoadedIsNullAndGivesItsEntryBack) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> head;  // the entry "bad"
        // False where the samples lie past the end: that read leaves the stream failed, and Held
        // would then answer false whether or not the entry was given back.
        bool entryGivenBack;  // checked where the archive can still be read afterwards
    };
    const auto samples = Pcm({1, 2, 3, 4});
    // Each head is wrong in one way. The 12 bytes of the 24-bit case lie inside the data, so only
    // the format can refuse it. In the last case the sizes 16 and 8 differ, so the eight sample
    // bytes are read as a compressed block.
    const Case cases[] = {
        {"shorter than a head", std::vector<std::uint8_t>(20, 0), true},
        {"24-bit samples", Head(24, 0, 12, 12), true},
        {"no samples", Head(16, 0, 0, 0), true},
        {"samples past the end", Head(16, 100000, 8, 8), false},
        {"the largest samples a block can hold, past the end", Head(16, 0, MaxBlockSize, MaxBlockSize), false},
        {"a compressed block that is not", Head(16, 0, 16, 8), true},
    };
    for (const Case& c : cases) {
        // The samples are packed first because the heads with offset 0 point at the start of the
        // data area.
        PackedArchive pond(Write({{"pcm", EntryTag("pcm0"), samples, PackMethod::Stored},
                                  {"bad", EntryTag("wav0"), c.head, PackMethod::Stored}}));
        EXPECT_EQ(sounds.PlayOnce("bad", pond.archive.get(), 100), nullptr) << c.what;
        EXPECT_EQ(sounds.sounds, nullptr) << c.what;
        if (c.entryGivenBack) {
            EXPECT_FALSE(pond.Held("bad")) << c.what;
        }
    }
    auto pond = SoundArchive({{"croak", {1}}});
    EXPECT_EQ(sounds.PlayLooping("croak", nullptr, 100), nullptr) << "no archive";
    EXPECT_EQ(sounds.LoadSound("frog", pond->archive.get(), 100), nullptr) << "no such entry";
    EXPECT_EQ(sounds.sounds, nullptr);
}

TEST_F(ArchiveSoundTest, WithoutADeviceNoSoundLoads) {
    // Has to be set before StartSound. The fixture's own system was started with a device, so the
    // test needs a second one.
    host.audioDeviceMissing = true;
    SoundSystem silent;
    silent.StartSound(host, WindowId::PlayField);
    auto pond = SoundArchive({{"croak", {1}}});
    EXPECT_EQ(silent.PlayOnce("croak", pond->archive.get(), 100), nullptr);
    EXPECT_EQ(silent.LoadSound("croak", pond->archive.get(), 100), nullptr);
    // Whether the entry was never loaded or was given back, nothing may hold it afterwards.
    EXPECT_FALSE(pond->Held("croak"));
    EXPECT_EQ(silent.sounds, nullptr);
}

}  // namespace
