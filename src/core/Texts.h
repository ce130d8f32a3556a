// Every text the game shows, one column a language, read through Text().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tolvi {

// The interface languages, as the game names them.
constexpr std::uint32_t LanguageEnglish = 0x656E676C;  // 'engl'
constexpr std::uint32_t LanguageRussian = 0x72757373;  // 'russ'

enum class TextId : int {
    // Toolbar tooltips, one a command.
    TopTenTip,
    RestoreTip,
    SaveTip,
    HelpTip,
    PictureTip,
    RotateTip,
    JoinTip,
    AssembleTip,
    StopAssemblyTip,
    SoundOnTip,
    SoundOffTip,
    PlayAnimationTip,
    StopAnimationTip,
    GrowWindowTip,
    ShrinkWindowTip,
    GrowPictureTip,
    ShrinkPictureTip,
    BackgroundTip,
    MagnifierTip,
    NewPuzzleTip,
    EdgesTip,
    // The caption's clock: the lead, then the time as printf formats of hours, minutes and seconds.
    ClockRunning,
    ClockComplete,
    ClockHours,
    ClockMinutes,
    ClockSeconds,
    Progress,  // "%s / %s": pieces joined and all pieces
    // Message boxes; "%s" is the file.
    PuzzleNotSaved,
    ResultsNotSaved,
    PictureNotOpened,
    PictureTooLarge,  // "%s × %s" pixels within "%s" MB
    BackgroundUnusable,
    WhereIsPicture,
    // The Top 10 lines, printf formats: rank and points, the time, the pieces.
    TopTenPoints,
    TopTenHours,
    TopTenMinutes,
    TopTenSeconds,
    TopTenPieces,
    NoRecords,
    NameEntryTitle,
    TopTenTitle,
    TopTenClear,
    TopTenClearQuestion,
    // The puzzle browser.
    RestoreTitle,
    RestoreToPuzzle,
    RestorePattern,
    // The background dialog.
    BackgroundTitle,
    BackgroundSolid,
    BackgroundBitmap,
    BackgroundChoose,
    BackgroundTile,
    BackgroundResize,
    BackgroundDefault,
    BackgroundSet,
    // The new-puzzle dialog.
    NewPuzzleTitle,
    NewPuzzlePicture,  // the label of the picture line
    NewPuzzleNoPicture,  // the picture line before one is chosen
    NewPuzzleBrowse,
    NewPuzzleNotAPicture,  // shown when a file chosen does not open as a picture
    NewPuzzleChooserTitle,
    NewPuzzlePictureKinds,  // the chooser's filter name
    NewPuzzleColumns,
    NewPuzzleRows,
    NewPuzzlePieceCounts,  // the label of the offered counts
    NewPuzzleByHand,  // the counts' line while columns and rows are set by hand
    NewPuzzleNodeVariation,
    NewPuzzleKnobVariation,
    NewPuzzleTurning,
    NewPuzzleClock,
    NewPuzzleEasyJoining,
    NewPuzzleStart,
    NewPuzzleCancel,
    // The word after a piece count, by the number's plural form (PluralOf).
    PiecesOne,
    PiecesFew,
    PiecesMany,
    // Captions and messages the same in every language so far.
    GameCaption,  // the caption of the game's messages and of the window without a clock
    MainCaption,  // the window's caption at the start
    RestoreBroken,  // a saved puzzle that cannot be restored
    DisplayFailed,
    ErrorCaption,
    NotWritable,  // "%s": a folder or file
    WriteError,  // "%s": a file
    // The language of the host's own windows (file choosers, colour choosers, message boxes) as a locale
    // name; the first column's means the host's own texts as they are.
    HostLocale,
    HelpFile,  // the name of the language's help file among the program's files
    // The resource type of the language's toolbar images; a strip it does not have is the first column's.
    ToolbarImages,
    Count
};

constexpr std::size_t TextCount = static_cast<std::size_t>(TextId::Count);

// The texts of every TextId in a number of languages: a language is one more column.
template <std::size_t Languages>
struct TextTable {
    std::array<std::uint32_t, Languages> languages;  // the language of each column
    std::array<std::array<std::string_view, Languages>, TextCount> rows;  // in the order of TextId

    // The text in a language; a language the table does not have reads the first column.
    constexpr std::string_view Find(TextId id, std::uint32_t language) const {
        std::size_t column = 0;
        for (std::size_t c = 0; c < Languages; ++c)
            if (languages[c] == language)
                column = c;
        return rows[static_cast<std::size_t>(id)][column];
    }
};

// The game's table: English first, then Russian. Every text ends in a zero byte, so `.data()` may go
// to printf.
const TextTable<2>& GameTexts();

inline std::string_view Text(TextId id, std::uint32_t language) { return GameTexts().Find(id, language); }

// The text with each "%s" replaced by the next of the values.
std::string TextWith(TextId id, std::uint32_t language, std::initializer_list<std::string_view> values);

// The plural form of a count, as the piece words take it: PiecesOne, PiecesFew or PiecesMany.
TextId PluralOf(int count);

}  // namespace tolvi
