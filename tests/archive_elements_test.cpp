// The element registry of an archive: counted references, unload before delete, and elements that
// release other elements or entries of the archive while the registry is destroyed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/Archive.h"
#include "pictures/SceneElement.h"
#include "pictures/SceneElements.h"
#include "sound/SoundSystem.h"

using namespace tolvi;

namespace {

// Records its unloading and deletion; may hold another element and an entry of the archive, as a
// cut-out holds its picture.
class ProbeElement : public SceneElement {
public:
    ProbeElement(std::vector<std::string>& events, const char* elementName, SceneElements* owner = nullptr,
                 const char* heldEntry = nullptr)
        : SceneElement(nullptr, elementName), log(events), registry(owner), entry(heldEntry) {}
    ~ProbeElement() override {
        log.push_back(std::string("delete ") + name);
        if (held != nullptr)
            registry->Release(held);
        if (entry != nullptr)
            log.push_back(std::string("entry freed ") + (registry->archive.ReleaseEntry(entry) ? "yes" : "no"));
    }
    void Unload() override { log.push_back(std::string("unload ") + name); }

    SceneElement* held = nullptr;  // one reference, released on deletion

private:
    std::vector<std::string>& log;
    SceneElements* registry;
    const char* entry;
};

std::unique_ptr<Archive> EmptyArchive() {
    return std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>()), 0);
}

}  // namespace

TEST(ArchiveElements, ReferencesAreCountedAndTheLastUnloadsAndDeletes) {
    std::vector<std::string> log;
    auto archive = EmptyArchive();
    SoundSystem sounds;
    auto elements = std::make_unique<SceneElements>(*archive, sounds);
    SceneElement* fish = elements->Register(std::make_unique<ProbeElement>(log, "fish"));
    SceneElement* pond = elements->Register(std::make_unique<ProbeElement>(log, "pond"));
    EXPECT_EQ(elements->Find("FISH"), fish);
    EXPECT_EQ(elements->Find("pond"), pond);
    EXPECT_EQ(elements->Find("frog"), nullptr);

    elements->Release(fish);
    EXPECT_TRUE(log.empty()) << "one reference left";
    elements->Release(fish);
    EXPECT_EQ(log, (std::vector<std::string>{"unload fish", "delete fish"}));
    EXPECT_EQ(elements->Find("fish"), nullptr) << "unregistered";

    elements->Release(nullptr);
    log.clear();
    elements.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"delete pond"})) << "the registry deletes what is left";
}

TEST(ArchiveElements, DestructionSurvivesElementsReleasingOthers) {
    // A cut-out holds the only reference to its picture and an entry; registration order decides
    // which of the two the registry deletes first (newest first).
    const auto bytes = archive_test::RawArchive({{"mask", 1, 3, archive_test::Bytes({1, 2, 3})}});
    struct Case {
        bool pictureFirst;
        std::vector<std::string> log;
    } const cases[] = {
        {true, {"delete cutout", "unload picture", "delete picture", "entry freed yes"}},
        {false, {"delete picture", "delete cutout", "entry freed yes"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        auto archive =
            std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0);
        ASSERT_NE(archive->LoadEntry("mask").data, nullptr);
        SoundSystem sounds;
        auto elements = std::make_unique<SceneElements>(*archive, sounds);
        auto cutout = std::make_unique<ProbeElement>(log, "cutout", elements.get(), "mask");
        ProbeElement* holder = cutout.get();
        SceneElement* picture = nullptr;
        if (c.pictureFirst)
            picture = elements->Register(std::make_unique<ProbeElement>(log, "picture"));
        elements->Register(std::move(cutout));
        if (!c.pictureFirst)
            picture = elements->Register(std::make_unique<ProbeElement>(log, "picture"));
        holder->held = picture;
        elements.reset();
        EXPECT_EQ(log, c.log) << (c.pictureFirst ? "picture registered first" : "cut-out registered first");
    }
}
