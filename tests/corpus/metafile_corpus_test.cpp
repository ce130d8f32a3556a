// Metafile pictures of the corpus's real files rendered through the real players, and clean refusals of
// its corrupt ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "corpus.h"
#include "metafile_test_support.h"
#include "pictures/MetafilePicture.h"
#include "platform/fake/FakeHost.h"

using namespace tolvi;

using namespace metafiletest;

namespace {

class MetafileCorpus : public CorpusTest {
protected:
    FakeHost fake;
};

// Loads every file of a folder; those that load must show something, the others must leave no image.
// Returns the names that did not load.
template <typename Load>
std::vector<std::string> RenderAll(const std::string& folder, Load load) {
    std::vector<std::string> refused;
    for (const std::string& name : corpus::FilesIn(folder)) {
        // It holds only EMF+ records, which libemf2svg does not draw: it loads, all white.
        const bool blank = name == "uemf-test_libuemf_p_ref.emf";
        SCOPED_TRACE(name);
        MetafilePicture picture;
        if (!load(picture, corpus::File(folder + "/" + name))) {
            EXPECT_EQ(picture.image, nullptr);
            refused.push_back(name);
            continue;
        }
        EXPECT_EQ(picture.image->width, picture.width);
        EXPECT_EQ(picture.image->height, picture.height);
        const std::vector<std::uint16_t> p = ImagePixels(*picture.image);
        const auto ink = std::count_if(p.begin(), p.end(), [](std::uint16_t v) { return v != 0xFFFF; });
        if (blank) {
            EXPECT_EQ(ink, 0);
            continue;
        }
        EXPECT_GT(ink, static_cast<long>(p.size() / 1000));
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](std::uint16_t v) { return v != p[0]; }));
    }
    return refused;
}

TEST_F(MetafileCorpus, GoodWindowsMetafilesRenderWithVisibleContent) {
    const std::vector<std::string> refused = RenderAll("wmf", [this](MetafilePicture& m, const std::string& path) {
        return m.LoadWindows(fake, path.c_str(), 320, 240);
    });
    // libwmf refuses these; they must fail cleanly.
    EXPECT_EQ(refused, (std::vector<std::string>{"libwmf-text.wmf", "uemf-test_libuemf_ref.wmf", "wmf2svg-fulltest.wmf",
                                                 "wmf2svg-symbol-font-tables.wmf"}));
}

TEST_F(MetafileCorpus, GoodEnhancedMetafilesRenderWithVisibleContent) {
    const std::vector<std::string> refused = RenderAll("emf", [this](MetafilePicture& m, const std::string& path) {
        return m.LoadEnhanced(fake, path.c_str(), 320, 240);
    });
    // Its bounds are empty: nothing to render.
    EXPECT_EQ(refused, (std::vector<std::string>{"emf2svg-test-030.emf"}));
}

TEST_F(MetafileCorpus, CorruptFilesFailCleanly) {
    for (const std::string& folderName : {std::string("wmf/bad"), std::string("emf/bad")}) {
        for (const std::string& name : corpus::FilesIn(folderName)) {
            SCOPED_TRACE(name);
            MetafilePicture picture;
            const std::string path = corpus::File(folderName + "/" + name);
            const bool loaded = folderName == "wmf/bad" ? picture.LoadWindows(fake, path.c_str(), 320, 240)
                                                        : picture.LoadEnhanced(fake, path.c_str(), 320, 240);
            EXPECT_EQ(loaded, picture.image != nullptr);
            if (loaded) {
                EXPECT_LE(picture.width, MetafilePicture::MaxSide);
                EXPECT_LE(picture.height, MetafilePicture::MaxSide);
            }
        }
    }
}

}  // namespace
