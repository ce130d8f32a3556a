// The desktop host's settings file: values come back in a later run, and a file that is damaged,
// unreadable or missing gives an empty store that a save then replaces.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "../temp_folder.h"
#include "platform/qt/QtSettingsStore.h"

using namespace tolvi;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString Path() const { return QString::fromStdString(folder.File("config/tolvi-jigsaw/settings.ini")); }

    TempFolder folder;
};

TEST_F(SettingsStoreTest, ValuesWrittenInOneRunAreReadInTheNext) {
    const std::pair<const char*, const char*> values[] = {
        {"interface/language", "english"},
        {"window/fieldWidth", "960"},
        {"background/bitmap", "/home/анна/Картинки/фон [1]; #2 = x.bmp"},  // characters INI files treat specially
        {"player/name", "  Анна, \"the best\"  "},
        {"newPuzzle/picture", ""},
        {"ungrouped", "@Variant(not one)"},
    };
    {
        QtSettingsStore first(Path());
        EXPECT_FALSE(first.Value("window/fieldWidth"));
        for (const auto& [key, value] : values)
            first.SetValue(key, value);
        ASSERT_TRUE(first.Save());  // the folders are made
    }
    QtSettingsStore second(Path());
    for (const auto& [key, value] : values) {
        ASSERT_TRUE(second.Value(key)) << key;
        EXPECT_EQ(*second.Value(key), value) << key;
    }
    EXPECT_FALSE(second.Value("window/fieldHeight"));
}

TEST_F(SettingsStoreTest, ADamagedFileGivesAnEmptyStoreAndASaveReplacesIt) {
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {'[', 'w', 'i', 'n', 'd', 'o', 'w', '\n', 'f', 'i', 'e', 'l', 'd', 'W', 'i', 'd', 't', 'h', '\n'},
        {'[',  0x00, 0xFF, 0xFE, '=', 0x80, '\n', '[', 'w', 'i', 'n', 'd', 'o', 'w', ']',
         '\n', 'f',  'i',  'e',  'l', 'd',  'W',  'i', 'd', 't', 'h', '=', '9', '\n'},
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::filesystem::create_directories(std::filesystem::path(Path().toStdString()).parent_path());
        WriteBytes(Path().toStdString(), damaged[i]);
        QtSettingsStore store(Path());
        // Whatever a damaged file seems to say, nothing of it is taken.
        EXPECT_FALSE(store.Value("window/fieldWidth")) << i;
        store.SetValue("window/fieldWidth", "900");
        ASSERT_TRUE(store.Save()) << i;
        QtSettingsStore after(Path());
        ASSERT_TRUE(after.Value("window/fieldWidth")) << i;
        EXPECT_EQ(*after.Value("window/fieldWidth"), "900") << i;
    }
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadOrWrittenGivesAnEmptyStore) {
    // A folder where the file should be: neither readable as settings nor replaceable.
    std::filesystem::create_directories(Path().toStdString());
    QtSettingsStore store(Path());
    EXPECT_FALSE(store.Value("window/fieldWidth"));
    store.SetValue("window/fieldWidth", "900");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_directory(Path().toStdString()));
}

}  // namespace
