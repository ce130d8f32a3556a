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
#include "play/Game.h"
#include "play/Layout.h"
#include "play/Records.h"
#include "play/SaveRestore.h"
#include "puzzle/Puzzle.h"
#include "shell/Remembered.h"
#include "shell/Shell.h"

namespace tolvi {

namespace {

struct Tip {
    int command;
    TextId text;
};

// Commands that switch something on and off have a row for each of their two buttons. A command
// without a row here gets no tooltip, even when it has a shortcut.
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
constexpr Shortcut shortcuts[] = {
    {"Ctrl+O", RestoreCommand}, {"Ctrl+S", SaveCommand},    {"Ctrl+N", NewPuzzleCommand},
    {"F1", HelpCommand},        {"F11", FullScreenCommand}, {"Ctrl+Q", QuitCommand},
};

// Sends a key message to the play field at once, as the keyboard would.
void SendKey(Game& game, std::uint32_t message, std::uint32_t key) {
    // Calls the window procedure directly instead of queueing, so the key has been handled by the
    // time this returns.
    WindowProcedure(game, WindowId::PlayField, message, key, 0);
}

// The dialog templates of each language: background, shape settings, name entry, browser, Top 10.
constexpr std::uint32_t EnglishDialogs[5] = {150, 152, 176, 148, 177};
// The order of the ids is that of dialogIds. The switch functions copy sizeof dialogIds bytes from
// these tables, so element type and length must match it.
constexpr std::uint32_t RussianDialogs[5] = {182, 183, 184, 185, 186};

}  // namespace

// The result is read as a C string, so the text behind it has to end in a zero byte and outlive
// the call.
const char* TooltipText(int id, std::uint32_t language) {
    for (const Tip& t : tooltips)
        if (t.command == id)
            return Text(t.text, language).data();
    return nullptr;
}

void SetShortcuts(Host& host) { host.SetShortcuts(std::vector<Shortcut>(std::begin(shortcuts), std::end(shortcuts))); }

const char* ShortcutKeys(int command) {
    for (const Shortcut& s : shortcuts)
        if (s.command == command)
            return s.keys;
    return nullptr;
}

// Leaves the request's text untouched when the notification is of another kind, the id is no
// toolbar button with a tip, or no text is found.
void Tooltip(Game& game, TooltipRequest& request) {
    if (request.code != TooltipNeedText)
        return;
    // The toolbar ids form one run from TopTenCommand to MagnifierCommand, with two buttons
    // numbered apart from it. A new button outside the run must be named here as well as in the
    // table, or its tip never shows.
    if ((request.idFrom < TopTenCommand || request.idFrom > MagnifierCommand) && request.idFrom != NewPuzzleCommand &&
        request.idFrom != EdgesCommand)
        return;
    const char* text = TooltipText(request.idFrom, game.uiLanguage);
    if (!text)
        return;
    // For SaveCommand the result is the tip followed by " (Ctrl+S)"; a button without a shortcut
    // shows the bare tip.
    std::string shown = text;
    if (const char* keys = ShortcutKeys(request.idFrom))
        shown += std::string(" (") + keys + ")";
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand
    // and a longer text is cut. The sizeof works only while text is an array in the request.
    std::strncpy(request.text, shown.c_str(), sizeof request.text - 1);
    request.text[sizeof request.text - 1] = '\0';
}

// Changes the templates, the texts and the host's language together. It doesn't mark the language
// as the player's choice; the callers do that, since it decides whether the language is stored.
void UseRussianInterface(Game& game) {
    std::memcpy(game.dialogIds, RussianDialogs, sizeof game.dialogIds);
    game.uiLanguage = LanguageRussian;
    game.host->SetLanguage(LanguageRussian);
}

void UseEnglishInterface(Game& game) {
    std::memcpy(game.dialogIds, EnglishDialogs, sizeof game.dialogIds);
    game.uiLanguage = LanguageEnglish;
    game.host->SetLanguage(LanguageEnglish);
}

void Command(Game& game, int id) {
    Host& host = *game.host;
    switch (id) {
    case TopTenCommand: ShowTopTen(game, WindowId::PlayField); break;
    case RestoreCommand: {
        RestoreDialog dialog(game);
        host.RunRestoreDialog(dialog, WindowId::PlayField);
        break;
    }
    case SaveCommand: SavePuzzle(game); break;
    case HelpCommand:
        // The help files are extracted into this run's private folder, which programDirectory
        // names, one file for each language.
        host.OpenHelp(game.programDirectory + std::string(Text(TextId::HelpFile, game.uiLanguage)));
        host.Sleep(300);
        break;
    // This one goes out as a key press, while the other key commands here go out as releases.
    case PictureCommand: SendKey(game, MsgKeyDown, 'V'); break;
    case RotateCommand: SendKey(game, MsgKeyUp, 'R'); break;
    case JoinCommand: SendKey(game, MsgKeyUp, 'J'); break;
    // Both buttons of a pair send the same key, so the play field can't tell which was pressed:
    // its current state decides whether this starts or stops. The sound and animation pairs work
    // the same way.
    case AssembleCommand:
    case StopAssemblyCommand: SendKey(game, MsgKeyUp, 'A'); break;
    case SoundOnCommand:
    case SoundOffCommand: SendKey(game, MsgKeyUp, 'S'); break;
    case PlayAnimationCommand:
    case StopAnimationCommand: SendKey(game, MsgKeyUp, 'P'); break;
    case GrowWindowCommand: GrowWindow(game); break;
    case ShrinkWindowCommand: ShrinkWindow(game); break;
    case GrowPictureCommand: GrowPicture(game); break;
    case ShrinkPictureCommand: ShrinkPicture(game); break;
    case BackgroundCommand: OpenBackgroundDialog(game); break;
    case MagnifierCommand:
        // The button's pressed look isn't tied to the flag, so it has to be set again after each
        // change, as RecallMagnifier also does.
        game.puzzle.magnifierShown = !game.puzzle.magnifierShown;
        host.CheckButton(MagnifierCommand, game.puzzle.magnifierShown != 0);
        break;
    case RussianCommand:
        // Noting the choice makes RememberSettings store the language. The button of the language
        // now in use is hidden and the other one offered, so the two must be swapped together.
        LanguageChosen(game);
        UseRussianInterface(game);
        host.HideButton(RussianCommand, true);
        host.HideButton(EnglishCommand, false);
        break;
    case EnglishCommand:
        LanguageChosen(game);
        UseEnglishInterface(game);
        host.HideButton(EnglishCommand, true);
        host.HideButton(RussianCommand, false);
        break;
    case NewPuzzleCommand: RunNewPuzzleDialog(game); break;
    case EdgesCommand: SendKey(game, MsgKeyUp, 'E'); break;
    case FullScreenCommand: host.SetFullScreen(!host.FullScreen()); break;
    case QuitCommand: WindowProcedure(game, WindowId::Main, MsgClose, 0, 0); break;  // as the close box
    case FirstZoomCommand:
    case FirstZoomCommand + 1:
    case FirstZoomCommand + 2:
    // The zoom ids must stay consecutive: the first gives 2, the one after it 3. RecallMagnifier
    // accepts only 2 to 5, so a wider choice needs its range changed too.
    case LastZoomCommand: game.puzzle.magnifierZoom = id - FirstZoomCommand + 2; break;
    default: break;
    }
}

}  // namespace tolvi
