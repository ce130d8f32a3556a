// The command table of the main window: toolbar buttons become key messages for the play field, so a
// button and its key do exactly the same; tooltips and the language switch.
#include "shell/Commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/Texts.h"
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

namespace tolvi {

namespace {

struct Tip {
    int command;
    TextId text;
};

constexpr Tip tooltips[] = {
    {TopTenCommand, TextId::TopTenTip},
    {RestoreCommand, TextId::RestoreTip},
    {SaveCommand, TextId::SaveTip},
    {HelpCommand, TextId::HelpTip},
    {PictureCommand, TextId::PictureTip},
    {RotateCommand, TextId::RotateTip},
    {JoinCommand, TextId::JoinTip},
    {AssembleCommand, TextId::AssembleTip},
    {StopAssemblyCommand, TextId::StopAssemblyTip},
    {SoundOnCommand, TextId::SoundOnTip},
    {SoundOffCommand, TextId::SoundOffTip},
    {PlayAnimationCommand, TextId::PlayAnimationTip},
    {StopAnimationCommand, TextId::StopAnimationTip},
    {GrowWindowCommand, TextId::GrowWindowTip},
    {ShrinkWindowCommand, TextId::ShrinkWindowTip},
    {GrowPictureCommand, TextId::GrowPictureTip},
    {ShrinkPictureCommand, TextId::ShrinkPictureTip},
    {BackgroundCommand, TextId::BackgroundTip},
    {MagnifierCommand, TextId::MagnifierTip},
    {NewPuzzleCommand, TextId::NewPuzzleTip},
    {EdgesCommand, TextId::EdgesTip},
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
    for (const Tip& t : tooltips)
        if (t.command == id)
            return Text(t.text, language).data();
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
    TheHost().SetLanguage(LanguageRussian);
}

void UseEnglishInterface() {
    const std::uint32_t english[5] = {150, 152, 176, 148, 177};
    std::memcpy(dialogIds, english, sizeof dialogIds);
    uiLanguage = LanguageEnglish;
    TheHost().SetLanguage(LanguageEnglish);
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
        host.OpenHelp(programDirectory + std::string(Text(TextId::HelpFile, uiLanguage)));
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
