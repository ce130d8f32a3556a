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
#include "play/Layout.h"
#include "play/Records.h"
#include "play/SaveRestore.h"
#include "puzzle/Puzzle.h"
#include "shell/Globals.h"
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
const Shortcut shortcuts[] = {
    {"Ctrl+O", RestoreCommand}, {"Ctrl+S", SaveCommand},    {"Ctrl+N", NewPuzzleCommand},
    {"F1", HelpCommand},        {"F11", FullScreenCommand}, {"Ctrl+Q", QuitCommand},
};

// Sends a key message to the play field at once, as the keyboard would.
void SendKey(std::uint32_t message, std::uint32_t key) { WindowProcedure(WindowId::PlayField, message, key, 0); }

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

void Tooltip(TooltipRequest& request) {
    if (request.code != TooltipNeedText)
        return;
    if ((request.idFrom < TopTenCommand || request.idFrom > MagnifierCommand) && request.idFrom != NewPuzzleCommand &&
        request.idFrom != EdgesCommand)
        return;
    const char* text = TooltipText(request.idFrom, uiLanguage);
    if (!text)
        return;
    std::string shown = text;
    if (const char* keys = ShortcutKeys(request.idFrom))
        shown += std::string(" (") + keys + ")";
    std::strncpy(request.text, shown.c_str(), sizeof request.text - 1);
    request.text[sizeof request.text - 1] = '\0';
}

void UseRussianInterface() {
    const std::uint32_t russian[5] = {182, 183, 184, 185, 186};
    std::memcpy(dialogIds, russian, sizeof dialogIds);
    uiLanguage = LanguageRussian;
    TheHost().SetStandardTextsRussian(true);
}

void UseEnglishInterface() {
    const std::uint32_t english[5] = {150, 152, 176, 148, 177};
    std::memcpy(dialogIds, english, sizeof dialogIds);
    uiLanguage = LanguageEnglish;
    TheHost().SetStandardTextsRussian(false);
}

void Command(int id) {
    Host& host = TheHost();
    switch (id) {
    case TopTenCommand: ShowTopTen(WindowId::PlayField); break;
    case RestoreCommand: {
        RestoreDialog dialog(fileBrowser);
        host.RunRestoreDialog(dialog, WindowId::PlayField);
        break;
    }
    case SaveCommand: SavePuzzle(); break;
    case HelpCommand:
        host.OpenHelp(programDirectory + (uiLanguage == LanguageEnglish ? EnglishHelpFile : RussianHelpFile));
        host.Sleep(300);
        break;
    case PictureCommand: SendKey(MsgKeyDown, 'V'); break;
    case RotateCommand: SendKey(MsgKeyUp, 'R'); break;
    case JoinCommand: SendKey(MsgKeyUp, 'J'); break;
    case AssembleCommand:
    case StopAssemblyCommand: SendKey(MsgKeyUp, 'A'); break;
    case SoundOnCommand:
    case SoundOffCommand: SendKey(MsgKeyUp, 'S'); break;
    case PlayAnimationCommand:
    case StopAnimationCommand: SendKey(MsgKeyUp, 'P'); break;
    case GrowWindowCommand: GrowWindow(); break;
    case ShrinkWindowCommand: ShrinkWindow(); break;
    case GrowPictureCommand: GrowPicture(); break;
    case ShrinkPictureCommand: ShrinkPicture(); break;
    case BackgroundCommand: OpenBackgroundDialog(); break;
    case MagnifierCommand:
        puzzle.magnifierShown = !puzzle.magnifierShown;
        host.CheckButton(MagnifierCommand, puzzle.magnifierShown != 0);
        break;
    case RussianCommand:
        LanguageChosen();
        UseRussianInterface();
        host.HideButton(RussianCommand, true);
        host.HideButton(EnglishCommand, false);
        break;
    case EnglishCommand:
        LanguageChosen();
        UseEnglishInterface();
        host.HideButton(EnglishCommand, true);
        host.HideButton(RussianCommand, false);
        break;
    case NewPuzzleCommand: RunNewPuzzleDialog(); break;
    case EdgesCommand: SendKey(MsgKeyUp, 'E'); break;
    case FullScreenCommand: host.SetFullScreen(!host.FullScreen()); break;
    case QuitCommand: WindowProcedure(WindowId::Main, MsgClose, 0, 0); break;  // as the close box
    case FirstZoomCommand:
    case FirstZoomCommand + 1:
    case FirstZoomCommand + 2:
    case LastZoomCommand: puzzle.magnifierZoom = id - FirstZoomCommand + 2; break;
    default: break;
    }
}

}  // namespace tolvi
