// The archive's element registry: counted references, unload before delete, and elements that
// release other elements or entries while the archive is destroyed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/Archive.h"
#include "pictures/SceneElement.h"

using namespace tolvi;

namespace {

// Records its unloading and deletion; may hold another element and an entry of the archive, as a
// cut-out holds its picture.
class ProbeElement : public SceneElement {
public:
    ProbeElement(std::vector<std::string>& events, const char* elementName, Archive* owner = nullptr,
                 const char* heldEntry = nullptr)
        : SceneElement(nullptr, elementName), log(events), archive(owner), entry(heldEntry) {}
    ~ProbeElement() override {
        log.push_back(std::string("delete ") + name);
        if (held != nullptr)
            archive->ReleaseElement(held);
        if (entry != nullptr)
            log.push_back(std::string("entry freed ") + (archive->ReleaseEntry(entry) ? "yes" : "no"));
    }
    void Unload() override { log.push_back(std::string("unload ") + name); }

    SceneElement* held = nullptr;  // one reference, released on deletion

private:
    std::vector<std::string>& log;
    Archive* archive;
    const char* entry;
};

std::unique_ptr<Archive> EmptyArchive() {
    return std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>()), 0);
}

}  // namespace

TEST(ArchiveElements, ReferencesAreCountedAndTheLastUnloadsAndDeletes) {
    std::vector<std::string> log;
    auto archive = EmptyArchive();
    SceneElement* fish = archive->RegisterElement(std::make_unique<ProbeElement>(log, "fish"));
    SceneElement* pond = archive->RegisterElement(std::make_unique<ProbeElement>(log, "pond"));
    EXPECT_EQ(archive->FindElement("FISH"), fish);
    EXPECT_EQ(archive->FindElement("pond"), pond);
    EXPECT_EQ(archive->FindElement("frog"), nullptr);

    archive->ReleaseElement(fish);
    EXPECT_TRUE(log.empty()) << "one reference left";
    archive->ReleaseElement(fish);
    EXPECT_EQ(log, (std::vector<std::string>{"unload fish", "delete fish"}));
    EXPECT_EQ(archive->FindElement("fish"), nullptr) << "unregistered";

    archive->ReleaseElement(nullptr);
    log.clear();
    archive.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"delete pond"})) << "the archive deletes what is left";
}

TEST(ArchiveElements, DestructionSurvivesElementsReleasingOthers) {
    // A cut-out holds the only reference to its picture and an entry; registration order decides
    // which of the two the archive deletes first (newest first).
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
        auto cutout = std::make_unique<ProbeElement>(log, "cutout", archive.get(), "mask");
        ProbeElement* holder = cutout.get();
        SceneElement* picture = nullptr;
        if (c.pictureFirst)
            picture = archive->RegisterElement(std::make_unique<ProbeElement>(log, "picture"));
        archive->RegisterElement(std::move(cutout));
        if (!c.pictureFirst)
            picture = archive->RegisterElement(std::make_unique<ProbeElement>(log, "picture"));
        holder->held = picture;
        archive.reset();
        EXPECT_EQ(log, c.log) << (c.pictureFirst ? "picture registered first" : "cut-out registered first");
    }
}
