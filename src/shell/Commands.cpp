// The command table of the main window: toolbar buttons become key messages for the play field, so a
// button and its key do exactly the same; tooltips and the language switch.
#include "shell/Commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/BackgroundDialog.h"
#include "dialogs/NewPuzzleDialog.h"
#include "dialogs/RestoreDialog.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/Records.h"
#include "play/SaveRestore.h"
#include "puzzle/Puzzle.h"
#include "shell/Remembered.h"
#include "shell/Shell.h"
#include "shell/Toolbars.h"

namespace tolvi {

namespace {

struct TooltipTexts {
    int id;
    const char* english;
    const char* russian;
};

constexpr TooltipTexts tooltips[] = {
    {10, "Top 10", "Первая десятка игроков"},
    {11, "Restore puzzle", "Загрузить пазлу"},
    {12, "Save puzzle", "Сохранить пазлу"},
    {13, "Help Tolvi! Jigsaw", "Справка"},
    {16, "Show/Hide picture", "Показать/Скрыть картинку"},
    {17, "To set true orientation pie ", "Установить правильную ориентацию фрагмента"},
    {18, "To join neighbour pie", "Присоединить фрагмент"},
    {19, "automatic assemble puzzle", "Автоматическая сборка"},
    {20, "stop assemble", "Остановить автоматическую сборку"},
    {21, "sound on", "Включить звук"},
    {22, "sound off", "Выключить звук"},
    {23, "play animation", "Пуск анимации"},
    {24, "stop animation", "Остановить анимацию"},
    {25, "increase window size", "Увеличить окно"},
    {26, "decrease window size", "Уменьшить окно"},
    {27, "increase picture size", "Увеличить картинку"},
    {28, "decrease picture size", "Уменьшить картинку"},
    {29, "Set background", "Установка фона"},
    {30, "Magnifying class", "Лупа"},
    {NewPuzzleCommand, "New puzzle", "Новый пазл"},
    {EdgesCommand, "Show only the edge pieces / show all (E)", "Только краевые фрагменты / все фрагменты (E)"},
};

// The desktop's usual keys for opening, saving, a new document, help, full screen and quitting.
constexpr Shortcut shortcuts[] = {
    {"Ctrl+O", 11},          {"Ctrl+S", 12}, {"Ctrl+N", NewPuzzleCommand}, {"F1", 13}, {"F11", FullScreenCommand},
    {"Ctrl+Q", QuitCommand},
};

// Sends a key message to the play field at once, as the keyboard would.
void SendKey(Game& game, std::uint32_t message, std::uint32_t key) {
    WindowProcedure(game, WindowId::PlayField, message, key, 0);
}

// The dialog templates of each language: background, shape settings, name entry, browser, Top 10.
constexpr std::uint32_t englishDialogs[5] = {150, 152, 176, 148, 177};
constexpr std::uint32_t russianDialogs[5] = {182, 183, 184, 185, 186};

}  // namespace

const char* TooltipText(int id, std::uint32_t language) {
    for (const TooltipTexts& t : tooltips)
        if (t.id == id)
            return language == LanguageRussian ? t.russian : t.english;
    return nullptr;
}

void SetShortcuts() { TheHost().SetShortcuts(std::vector<Shortcut>(std::begin(shortcuts), std::end(shortcuts))); }

const char* ShortcutKeys(int command) {
    for (const Shortcut& s : shortcuts)
        if (s.command == command)
            return s.keys;
    return nullptr;
}

void Tooltip(Game& game, TooltipRequest& request) {
    if (request.code != TooltipNeedText)
        return;
    if ((request.idFrom < 10 || request.idFrom > 30) && request.idFrom != NewPuzzleCommand &&
        request.idFrom != EdgesCommand)
        return;
    const char* text = TooltipText(request.idFrom, game.uiLanguage);
    if (!text)
        return;
    std::string shown = text;
    if (const char* keys = ShortcutKeys(request.idFrom))
        shown += std::string(" (") + keys + ")";
    std::strncpy(request.text, shown.c_str(), sizeof request.text - 1);
    request.text[sizeof request.text - 1] = '\0';
}

void UseRussianInterface(Game& game) {
    std::memcpy(game.dialogIds, russianDialogs, sizeof game.dialogIds);
    game.uiLanguage = LanguageRussian;
    TheHost().SetStandardTextsRussian(true);
}

void UseEnglishInterface(Game& game) {
    std::memcpy(game.dialogIds, englishDialogs, sizeof game.dialogIds);
    game.uiLanguage = LanguageEnglish;
    TheHost().SetStandardTextsRussian(false);
}

void Command(Game& game, int id) {
    Host& host = TheHost();
    switch (id) {
    case 10: ShowTopTen(game, WindowId::PlayField); break;
    case 11: {
        RestoreDialog dialog(game);
        host.RunRestoreDialog(dialog, WindowId::PlayField);
        break;
    }
    case 12: SavePuzzle(game); break;
    case 13:
        host.OpenHelp(game.programDirectory + (game.uiLanguage == LanguageEnglish ? EnglishHelpFile : RussianHelpFile));
        host.Sleep(300);
        break;
    case 16: SendKey(game, MsgKeyDown, 'V'); break;
    case 17: SendKey(game, MsgKeyUp, 'R'); break;
    case 18: SendKey(game, MsgKeyUp, 'J'); break;
    case 19:
    case 20: SendKey(game, MsgKeyUp, 'A'); break;
    case 21:
    case 22: SendKey(game, MsgKeyUp, 'S'); break;
    case 23:
    case 24: SendKey(game, MsgKeyUp, 'P'); break;
    case 25: GrowWindow(game); break;
    case 26: ShrinkWindow(game); break;
    case 27: GrowPicture(game); break;
    case 28: ShrinkPicture(game); break;
    case 29: OpenBackgroundDialog(game); break;
    case 30:
        game.puzzle.magnifierShown = !game.puzzle.magnifierShown;
        host.CheckButton(30, game.puzzle.magnifierShown != 0);
        break;
    case 31:
        LanguageChosen(game);
        UseRussianInterface(game);
        host.HideButton(31, true);
        host.HideButton(32, false);
        break;
    case 32:
        LanguageChosen(game);
        UseEnglishInterface(game);
        host.HideButton(32, true);
        host.HideButton(31, false);
        break;
    case NewPuzzleCommand: RunNewPuzzleDialog(game); break;
    case EdgesCommand: SendKey(game, MsgKeyUp, 'E'); break;
    case FullScreenCommand: host.SetFullScreen(!host.FullScreen()); break;
    case QuitCommand: WindowProcedure(game, WindowId::Main, MsgClose, 0, 0); break;  // as the close box
    case 137:
    case 138:
    case 139:
    case 140: game.puzzle.magnifierZoom = id - 135; break;
    default: break;
    }
}

}  // namespace tolvi
