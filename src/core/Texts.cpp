// The game's text table: a row a text, a column a language.
#include "core/Texts.h"

namespace tolvi {

namespace {

// Builds the table of game texts at compile time and answers lookups in it. The rows pair each id
// with its texts, two static_asserts check their number and order, and MakeTable then drops the
// ids, so that a lookup can index by the id's number alone. GameTexts hands that one constant
// table to Text(), which TextWith calls before it fills in values. PluralOf picks only an id,
// whose text the caller still has to look up. Nothing here changes at run time.
constexpr std::size_t Languages = 2;

// One line of the source list below. The id serves the order check alone and is not copied into
// the finished table. The views point at string literals, which last as long as the program and
// have a zero byte just behind the viewed characters.
struct Row {
    TextId id;
    // A row given one text too few still compiles: its last view is then empty with a null data(),
    // which must not reach printf. Neither static_assert below notices that.
    std::array<std::string_view, Languages> texts;
};

// English, Russian. The texts are the players' own to the byte, spelling and trailing blanks included.
constexpr Row rows[] = {
    {TextId::TopTenTip, {"Top 10", "Первая десятка игроков"}},
    {TextId::RestoreTip, {"Restore puzzle", "Загрузить пазлу"}},
    {TextId::SaveTip, {"Save puzzle", "Сохранить пазлу"}},
    {TextId::HelpTip, {"Help Tolvi! Jigsaw", "Справка"}},
    {TextId::PictureTip, {"Show/Hide picture", "Показать/Скрыть картинку"}},
    {TextId::RotateTip, {"To set true orientation pie ", "Установить правильную ориентацию фрагмента"}},
    {TextId::JoinTip, {"To join neighbour pie", "Присоединить фрагмент"}},
    {TextId::AssembleTip, {"automatic assemble puzzle", "Автоматическая сборка"}},
    {TextId::StopAssemblyTip, {"stop assemble", "Остановить автоматическую сборку"}},
    {TextId::SoundOnTip, {"sound on", "Включить звук"}},
    {TextId::SoundOffTip, {"sound off", "Выключить звук"}},
    {TextId::PlayAnimationTip, {"play animation", "Пуск анимации"}},
    {TextId::StopAnimationTip, {"stop animation", "Остановить анимацию"}},
    {TextId::GrowWindowTip, {"increase window size", "Увеличить окно"}},
    {TextId::ShrinkWindowTip, {"decrease window size", "Уменьшить окно"}},
    {TextId::GrowPictureTip, {"increase picture size", "Увеличить картинку"}},
    {TextId::ShrinkPictureTip, {"decrease picture size", "Уменьшить картинку"}},
    {TextId::BackgroundTip, {"Set background", "Установка фона"}},
    {TextId::MagnifierTip, {"Magnifying class", "Лупа"}},
    {TextId::NewPuzzleTip, {"New puzzle", "Новый пазл"}},
    {TextId::EdgesTip, {"Show only the edge pieces / show all (E)", "Только краевые фрагменты / все фрагменты (E)"}},
    {TextId::ClockRunning, {"Tolvi! Jigsaw  time:", "Tolvi! Jigsaw  время:"}},
    {TextId::ClockComplete, {"Tolvi! Jigsaw Total time:", "Tolvi! Jigsaw время сбора:"}},
    {TextId::ClockHours, {"%2d hour %2d min %2d sek", "%2d ч %2d мин %2d сек"}},
    {TextId::ClockMinutes, {"%2d min %2d sek", "%2d мин %2d сек"}},
    {TextId::ClockSeconds, {"%2d sek", "%2d сек"}},
    {TextId::Progress, {"Joined %s / %s", "Собрано %s / %s"}},
    {TextId::PuzzleNotSaved, {"The puzzle could not be saved:\n%s", "Не удалось сохранить головоломку:\n%s"}},
    {TextId::ResultsNotSaved, {"The results could not be saved:\n%s", "Не удалось сохранить результаты:\n%s"}},
    {TextId::PictureNotOpened, {"The picture cannot be opened:\n%s", "Не удаётся открыть картинку\n%s"}},
    {TextId::PictureTooLarge,
     {"The picture is too large: the game takes pictures of up to %s × %s pixels that it can read within %s MB.",
      "Картинка слишком большая: игра берёт картинки до %s × %s точек, которые можно прочитать в %s МБ памяти."}},
    {TextId::BackgroundUnusable,
     {"This picture cannot be used as the background:\n%s\nThe background takes uncompressed BMP pictures of 1, 4, "
      "8 or 24 bits per pixel.",
      "Эту картинку нельзя сделать фоном:\n%s\nФоном могут быть несжатые картинки BMP с 1, 4, 8 или 24 битами на "
      "точку."}},
    {TextId::WhereIsPicture, {"Where is the picture %s?", "Где картинка %s?"}},
    {TextId::TopTenPoints, {"%2d. %7u points ", "%2d. %7u пунктов "}},
    {TextId::TopTenHours, {"(%2u hour %2u min %2u sec", "(%2u ч %2u мин %2u сек"}},
    {TextId::TopTenMinutes, {"(%2u min %2u sec", "(%2u мин %2u сек"}},
    {TextId::TopTenSeconds, {"(%2u sec", "(%2u сек"}},
    {TextId::TopTenPieces, {" - %4u pies  ", " - %4u части  "}},
    {TextId::NoRecords, {"Not record", "Нет записей"}},
    {TextId::NameEntryTitle, {"Enter you name", "Ваше имя ?"}},
    {TextId::TopTenTitle, {"Tolvi! Jigsaw Top 10", "Первая десятка"}},
    {TextId::TopTenClear, {"Clear", "Очистить"}},
    {TextId::TopTenClearQuestion,
     {"Clear the table? All its results will be lost for good.",
      "Очистить таблицу? Все результаты будут удалены безвозвратно."}},
    {TextId::RestoreTitle, {"Restore Puzzles", "Восстановить "}},
    {TextId::RestoreToPuzzle, {"to Puzzle", "Играть"}},
    {TextId::RestorePattern, {"Pussles(*.pzq)", "Пазлы(*.pzq)"}},
    {TextId::BackgroundTitle, {"Set Background", "Выбор фона"}},
    {TextId::BackgroundSolid, {"Solid color", "Фоновый цвет"}},
    {TextId::BackgroundBitmap, {"Bitmap", "Картинка"}},
    {TextId::BackgroundChoose, {"Choose", "Выбор"}},
    {TextId::BackgroundTile, {"Tile", "Черепица"}},
    {TextId::BackgroundResize, {"Resize", "Полностью"}},
    {TextId::BackgroundDefault, {"Default", "Стандарт"}},
    {TextId::BackgroundSet, {"Set", "Установить"}},
    {TextId::NewPuzzleTitle, {"New puzzle", "Новый пазл"}},
    {TextId::NewPuzzlePicture, {"Picture:", "Картинка:"}},
    {TextId::NewPuzzleNoPicture, {"(none chosen)", "(не выбрана)"}},
    {TextId::NewPuzzleBrowse, {"Choose...", "Выбрать..."}},
    {TextId::NewPuzzleNotAPicture, {"This file does not open as a picture.", "Этот файл не открывается как картинка."}},
    {TextId::NewPuzzleChooserTitle, {"Picture for the puzzle", "Картинка для пазла"}},
    {TextId::NewPuzzlePictureKinds, {"Pictures", "Картинки"}},
    {TextId::NewPuzzleColumns, {"Columns:", "Столбцы:"}},
    {TextId::NewPuzzleRows, {"Rows:", "Ряды:"}},
    {TextId::NewPuzzlePieceCounts, {"Pieces:", "Число фрагментов:"}},
    {TextId::NewPuzzleByHand, {"by hand", "вручную"}},
    {TextId::NewPuzzleNodeVariation, {"Variation nodes", "Разброс узлов"}},
    {TextId::NewPuzzleKnobVariation, {"Variation boss", "Разброс выступов"}},
    {TextId::NewPuzzleTurning, {"Pieces may be turned", "Поворот фрагментов"}},
    {TextId::NewPuzzleClock, {"Show the clock", "Показывать время"}},
    {TextId::NewPuzzleEasyJoining, {"Easy joining (up to 8 pixels away)", "Лёгкое соединение (до 8 пикселей)"}},
    {TextId::NewPuzzleStart, {"Start", "Начать"}},
    {TextId::NewPuzzleCancel, {"Cancel", "Отмена"}},
    {TextId::PiecesOne, {"pieces", "фрагмент"}},
    {TextId::PiecesFew, {"pieces", "фрагмента"}},
    {TextId::PiecesMany, {"pieces", "фрагментов"}},
    {TextId::GameCaption, {"Tolvi! Jigsaw", "Tolvi! Jigsaw"}},
    {TextId::MainCaption, {"Tolvi!Jigsaw", "Tolvi!Jigsaw"}},
    {TextId::RestoreBroken, {"Restore broking", "Restore broking"}},
    {TextId::DisplayFailed, {"DirectDraw Init FAILED", "DirectDraw Init FAILED"}},
    {TextId::ErrorCaption, {"error", "error"}},
    {TextId::NotWritable, {"%s not writeble", "%s not writeble"}},
    {TextId::WriteError, {"%s write error!", "%s write error!"}},
    {TextId::HostLocale, {"en", "ru"}},
    {TextId::HelpFile, {"Tolvi! Jigsaw.hlp", "Tolvi! JigsawR.hlp"}},
    {TextId::ToolbarImages, {"TOOLBAR", "TOOLBAR_RU"}},
};

// The length of rows comes from its initialisers, so this ties it to the enum. A surplus row would
// otherwise be dropped silently, since MakeTable and InOrder stop at TextCount. TextId::Count has
// to stay the last enumerator for the number to be right.
static_assert(std::size(rows) == TextCount, "a text for every TextId");

// Copies the texts row by row, position i becoming the row of the TextId whose number is i. That
// holds only because InOrder is asserted below.
constexpr TextTable<Languages> MakeTable() {
    // The languages stand in the same order as the texts inside each row. English must stay first,
    // because Find falls back to column 0 for a language it does not know.
    TextTable<Languages> table{{LanguageEnglish, LanguageRussian}, {}};
    for (std::size_t i = 0; i < TextCount; ++i)
        table.rows[i] = rows[i].texts;
    return table;
}

// Compares each row's position with its id's number. TopTenTip is 0 and RestoreTip is 1; with
// those two rows swapped, rows[0].id would be 1 and the result false. Together with the size
// check, a true result means that each id has exactly one row.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < TextCount; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i)
            return false;
    return true;
}
// Without this a misplaced row would compile and show another text in its place, as Find never
// sees the ids.
static_assert(InOrder(), "the rows in the order of TextId");

// Being constexpr, the table is ready before any code runs, so initialisers of globals in other
// files may read it too.
constexpr TextTable<Languages> table = MakeTable();

}  // namespace

// The reference stays valid for the whole run. A third language makes the table a TextTable<3>, so
// the 2 here and in the header has to change along with Languages.
const TextTable<2>& GameTexts() { return table; }

// Fills the text in one pass from left to right. Progress in English with the values "12" and "48"
// gives "Joined 12 / 48". Inserted values are not searched again, so a file name that itself
// contains "%s" comes out unchanged. With too few values the remaining "%s" stay in the text;
// surplus values are ignored.
std::string TextWith(TextId id, std::uint32_t language, std::initializer_list<std::string_view> values) {
    const std::string_view text = Text(id, language);
    std::string filled;
    // Points into the caller's list, which lives until the call returns.
    const std::string_view* next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 keeps a '%' at the very end from reading past the view. Other
        // formats, such as "%2d", fail the test for 's' and are copied as they are. There is no
        // escape: "%%s" with the value "a" becomes "%a".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next != values.end()) {
            filled += *next++;
            // Steps onto the 's'; the loop's own increment then moves past it.
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// Follows the Russian plural rule: 1 and 21 take PiecesOne, 2 to 4 and 22 to 24 PiecesFew, 0, 5 to
// 20 and 25 PiecesMany. The English column has the same word in all three rows, so the choice
// makes no difference there.
TextId PluralOf(int count) {
    // The remainder keeps the sign of count, so a negative count matches none of the tests and
    // ends as PiecesMany.
    const int lastTwo = count % 100, last = count % 10;
    // Has to come before the tests of the last digit: 11 ends in 1 and 12 in 2, yet both take
    // PiecesMany. Using two digits covers 111 and 212 as well.
    if (lastTwo >= 11 && lastTwo <= 14)
        return TextId::PiecesMany;
    if (last == 1)
        return TextId::PiecesOne;
    if (last >= 2 && last <= 4)
        return TextId::PiecesFew;
    // Left over are the last digits 0 and 5 to 9, as in 20 or 48.
    return TextId::PiecesMany;
}

}  // namespace tolvi
