// Fuzz target: any bytes read as the record file give a table with a count of 0 to 10 that writes back
// as the same bytes (apart from a clamped count), and Top 10 lines that are valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialogs/RecordDialogs.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/RecordText.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game game;  // the dialog reads the table and the language from it
    RecordTable& recordTable = game.recordTable;
    ReadRecordTable(std::span<const std::uint8_t>(data, size), recordTable);
    if (recordTable.count < 0 || recordTable.count > RecordSlots)
        std::abort();

    std::uint8_t image[RecordTableSize];
    WriteRecordTable(recordTable, image);
    std::uint8_t expected[RecordTableSize] = {};
    std::memcpy(expected, data, size < RecordTableSize ? size : RecordTableSize);
    if (std::memcmp(image + 4, expected + 4, RecordTableSize - 4) != 0)
        std::abort();
    const std::uint32_t count = static_cast<std::uint32_t>(recordTable.count);
    const std::uint32_t written =
        image[0] | image[1] << 8 | image[2] << 16 | static_cast<std::uint32_t>(image[3]) << 24;
    if (written != count)
        std::abort();

    for (const std::uint32_t language : {LanguageEnglish, LanguageRussian}) {
        game.uiLanguage = language;
        TopTenDialog dialog(game);
        dialog.Open();
        const std::size_t lines = recordTable.count == 0 ? 1 : static_cast<std::size_t>(recordTable.count);
        if (dialog.Lines().size() != lines)
            std::abort();
        for (const std::string& line : dialog.Lines())
            if (!IsUtf8(line))
                std::abort();
    }
    return 0;
}
