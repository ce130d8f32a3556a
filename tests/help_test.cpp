// The help: the help command opens the file of the interface's language, which start-up wrote beside the
// program, and both help texts are complete documents that cover every toolbar button and key.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "started_game.h"

using namespace tolvi;

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view HelpText(int id) {
    const std::span<const std::uint8_t> bytes = FindResource("HELP", id);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80                   ? 0
                          : lead >= 0xC2 && lead < 0xE0 ? 1
                          : lead >= 0xE0 && lead < 0xF0 ? 2
                          : lead >= 0xF0 && lead < 0xF5 ? 3
                                                        : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra))
            return false;
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

TEST(Utf8Check, AcceptsWellFormedTextAndRejectsDamagedText) {
    EXPECT_TRUE(IsUtf8("plain, Справка, ⌊ln N⌋, \xF0\x9F\xA7\xA9"));
    for (std::string_view bad :
         {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xD0"})
        EXPECT_FALSE(IsUtf8(bad)) << testing::PrintToString(std::string(bad));
}

using HelpCommandTest = ProgramTest;

struct HelpCase {
    const char* name;
    bool cyrillic;
    std::vector<int> languageCommands;  // pressed before the help
    const char* file;
    int resource;
};

class HelpCommandLanguageTest : public HelpCommandTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpCommandLanguageTest, OpensTheHelpFileOfTheCurrentLanguageThenWaits) {
    const HelpCase& c = GetParam();
    ASSERT_TRUE(Start(c.cyrillic));
    for (int command : c.languageCommands)
        host.Send(WindowId::Main, MsgCommand, static_cast<WParam>(command), 0);
    host.sleeps.clear();

    host.Send(WindowId::Main, MsgCommand, 13, 0);
    ASSERT_EQ(host.openedHelp.size(), 1u);
    EXPECT_EQ(host.openedHelp[0], game.programDirectory + c.file);
    EXPECT_EQ(host.sleeps, std::vector<int>{300});
    // Start-up wrote the file, so what the window shows is the help of that language.
    EXPECT_EQ(FileBytes(host.openedHelp[0]), std::string(HelpText(c.resource)));
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpCommandLanguageTest,
                         ::testing::Values(HelpCase{"EnglishWithoutCyrillic", false, {}, "Tolvi! Jigsaw.hlp", 171},
                                           HelpCase{"RussianAtStart", true, {}, "Tolvi! JigsawR.hlp", 192},
                                           HelpCase{"SwitchedToEnglish", true, {32}, "Tolvi! Jigsaw.hlp", 171},
                                           HelpCase{
                                               "SwitchedToEnglishAndBack", true, {32, 31}, "Tolvi! JigsawR.hlp", 192}),
                         [](const ::testing::TestParamInfo<HelpCase>& param) { return std::string(param.param.name); });

struct HelpResource {
    int id;
    const char* language;
    const char* heading;  // a chapter title only this language has
};

constexpr HelpResource HelpResources[] = {
    {171, "en", "The toolbar"},
    {192, "ru", "Панель кнопок"},
};

TEST(HelpTexts, AreSelfContainedUtf8HtmlDocuments) {
    for (const HelpResource& r : HelpResources) {
        SCOPED_TRACE(r.language);
        const std::string_view text = HelpText(r.id);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(IsUtf8(text));
        EXPECT_EQ(text.substr(0, 15), "<!DOCTYPE html>");
        EXPECT_NE(text.find(std::string("<html lang=\"") + r.language + "\">"), std::string_view::npos);
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string_view::npos);
        EXPECT_NE(text.find("<title>"), std::string_view::npos);
        EXPECT_NE(text.find(r.heading), std::string_view::npos);
        EXPECT_NE(text.find("</body>\n</html>"), std::string_view::npos);
        // The file is shown on its own: every image is inside it, none names a file or a build-time source.
        std::size_t images = 0;
        for (std::size_t at = text.find("<img "); at != std::string_view::npos; at = text.find("<img ", at + 1)) {
            ++images;
            EXPECT_EQ(text.substr(at, 37), "<img src=\"data:image/png;base64,iVBOR") << text.substr(at, 60);
        }
        EXPECT_GT(images, 20u);
    }
}

TEST_F(HelpCommandTest, BothHelpTextsDescribeEveryToolbarButtonAndEveryKey) {
    ASSERT_TRUE(Start(true));  // with the language toolbar
    std::set<int> commands;
    for (const ToolbarSpec& toolbar : host.toolbars)
        for (const ToolbarButton& button : toolbar.buttons)
            commands.insert(button.command);
    ASSERT_EQ(commands.size(), 23u);  // the table's 21, the new-game.puzzle and the edge-pieces buttons
    for (const HelpResource& r : HelpResources) {
        SCOPED_TRACE(r.language);
        const std::string_view text = HelpText(r.id);
        for (int command : commands) {
            // Each button has its row in the toolbar table, with its image beside the marker.
            const std::string marker = "<a name=\"button-" + std::to_string(command) + "\"></a><img src=\"data:";
            EXPECT_NE(text.find(marker), std::string_view::npos) << "button " << command;
        }
        for (const char* key : {"V", "R", "J", "A", "S", "P", "E", "G", "D", "Shift"})
            EXPECT_NE(text.find(std::string("<kbd>") + key + "</kbd>"), std::string_view::npos) << "key " << key;
        // The magnifier's zoom menu.
        for (const char* zoom : {"x2", "x3", "x4", "x5"})
            EXPECT_NE(text.find(zoom), std::string_view::npos) << zoom;
        // Every shortcut, and a button's in its own row.
        ASSERT_FALSE(host.shortcuts.empty());
        for (const Shortcut& shortcut : host.shortcuts) {
            const std::string keys = std::string("<kbd>") + shortcut.keys + "</kbd>";
            EXPECT_NE(text.find(keys), std::string_view::npos) << shortcut.keys;
            const std::size_t row = text.find("<a name=\"button-" + std::to_string(shortcut.command) + "\">");
            if (row != std::string_view::npos) {
                EXPECT_NE(text.substr(row, text.find("</tr>", row) - row).find(keys), std::string_view::npos)
                    << shortcut.keys;
            }
        }
    }
}

}  // namespace
