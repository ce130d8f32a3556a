// The headless host: everything recorded, nothing shown.
#include "platform/fake/FakeHost.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "dialogs/NewPuzzleDialog.h"
#include "dialogs/RecordDialogs.h"
#include "dialogs/RestoreDialog.h"
#include "platform/video/FfmpegVideo.h"

namespace tolvi {

// Stands in for a desktop by recording what the game asks for and answering from fields set
// beforehand. Messages go straight to the handler through Send, except posted ones, which wait in
// a queue for RunPosted, and redraw requests, which wait for Refresh. The clock moves by Tick and
// Sleep instead of real time. PresentFrame copies the changed pixels into lastFrame and remembers
// where they came from, so Expose and ReleaseFrame can read them again. The constructor lays out
// the folders below a fresh temporary directory, which the destructor removes.
FakeHost::FakeHost() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvi-host-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        root = pattern + "/";
    folders.userData = root + "data/";
    folders.temporary = root + "tmp/";
    folders.executable = root + "program/";
    folders.documents = root + "documents/";
    std::error_code error;
    std::filesystem::create_directory(folders.temporary, error);
    std::filesystem::create_directory(folders.executable, error);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    folders.readOnlyData = error ? std::string() : exe.parent_path().string() + "/";
}

FakeHost::~FakeHost() {
    // Errors are swallowed here, as an exception leaving a destructor would end the program.
    std::error_code ignored;
    if (!root.empty())
        std::filesystem::remove_all(root, ignored);
}

// Synchronous: when it returns, the handler has finished with the message. Without a handler the
// result is 0.
LParam FakeHost::Send(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    return handler ? handler(window, message, wParam, lParam) : 0;
}

// The clock moves first, so the handler already sees the new time. One call sends at most one
// timer message, however long the step: Tick(1000) with an interval of 50 still sends one.
void FakeHost::Tick(std::uint32_t elapsedMs) {
    tick += elapsedMs;
    if (timerInterval > 0)
        Send(WindowId::PlayField, MsgTimer, 1, 0);
}

int FakeHost::RunPosted() {
    int delivered = 0;
    while (!posted.empty()) {
        // Copied and taken off the queue before it is sent, because the handler may post more.
        // Those join the back and are delivered, and counted, in this same call.
        Posted p = posted.front();
        posted.pop_front();
        Send(WindowId::PlayField, p.message, p.wParam, p.lParam);
        ++delivered;
    }
    return delivered;
}

void FakeHost::RequestRedraw() { redrawPending = true; }

bool FakeHost::Refresh() {
    if (!redrawPending)
        return false;
    // Cleared before sending, so a request the handler makes after presenting its frame stays
    // pending for the next Refresh.
    redrawPending = false;
    Send(WindowId::PlayField, MsgRedraw, 0, 0);
    return true;
}

void FakeHost::Close() { Send(WindowId::Main, MsgClose); }

// Returns once the queue is empty instead of waiting for a quit. PostQuit does not cut the queue
// short: messages behind it are still delivered, and its code is returned afterwards.
int FakeHost::RunMessageLoop() {
    RunPosted();
    return quitPosted ? exitCode : 0;
}

void FakeHost::PostQuit(int code) {
    quitPosted = true;
    exitCode = code;
}

void FakeHost::PostMessage(std::uint32_t message, WParam wParam, LParam lParam) {
    posted.push_back({message, wParam, lParam});
}

bool FakeHost::CreateMainWindow(std::string_view text, int x, int y, int outerWidth, int outerHeight) {
    if (createMainWindowFails)
        return false;
    mainWindowCreated = true;
    // Goes through SetCaption, so the text given at creation is also entered in captions.
    SetCaption(text);
    mainX = x;
    mainY = y;
    mainWidth = outerWidth;
    mainHeight = outerHeight;
    return true;
}

bool FakeHost::CreatePlayField(int x, int y, int width, int height) {
    if (!mainWindowCreated)
        return false;
    playFieldCreated = true;
    fieldX = x;
    fieldY = y;
    fieldWidth = width;
    fieldHeight = height;
    return true;
}

// MsgSize carries the client size, not the outer one: with a frame of 3 and a caption of 20, an
// outer 806 x 626 is reported as 800 x 600. It is sent even when only the position changed.
void FakeHost::MoveMainWindow(int x, int y, int outerWidth, int outerHeight) {
    mainX = x;
    mainY = y;
    mainWidth = outerWidth;
    mainHeight = outerHeight;
    Send(WindowId::Main, MsgSize, 0,
         PackPoint(outerWidth - 2 * metrics.fixedFrameWidth,
                   outerHeight - 2 * metrics.fixedFrameHeight - metrics.captionHeight));
}

// The reverse sum of MoveMainWindow, from client size to outer size; the position stays.
void FakeHost::ResizeClient(int clientWidth, int clientHeight) {
    mainWidth = clientWidth + 2 * metrics.fixedFrameWidth;
    mainHeight = clientHeight + 2 * metrics.fixedFrameHeight + metrics.captionHeight;
    Send(WindowId::Main, MsgSize, 0, PackPoint(clientWidth, clientHeight));
}

void FakeHost::SetPlayFieldLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minFieldWidth = minWidth;
    minFieldHeight = minHeight;
    maxFieldWidth = maxWidth;
    maxFieldHeight = maxHeight;
}

void FakeHost::SetFullScreen(bool on) {
    // Without this, a second call with on set would save the full-screen rectangle over the
    // windowed one, and there would be nothing to go back to.
    if (on == fullScreen)
        return;
    fullScreen = on;
    if (on) {
        savedX = mainX;
        savedY = mainY;
        savedWidth = mainWidth;
        savedHeight = mainHeight;
        mainX = mainY = 0;
        mainWidth = wholeScreenWidth;
        mainHeight = wholeScreenHeight;
        // Full screen has no frame or caption to take off, so the client area is the whole screen.
        Send(WindowId::Main, MsgSize, 0, PackPoint(wholeScreenWidth, wholeScreenHeight));
    } else {
        mainX = savedX;
        mainY = savedY;
        // ResizeClient adds the frame and caption back, so the outer size ends up as it was saved.
        ResizeClient(savedWidth - 2 * metrics.fixedFrameWidth,
                     savedHeight - 2 * metrics.fixedFrameHeight - metrics.captionHeight);
    }
}

// The text must match exactly, and the first shortcut that does wins. False means no shortcut has
// these keys and nothing was sent.
bool FakeHost::PressShortcut(std::string_view keys) {
    for (const Shortcut& s : shortcuts) {
        if (keys == s.keys) {
            Send(WindowId::Main, MsgCommand, static_cast<WParam>(s.command), 0);
            return true;
        }
    }
    return false;
}

std::optional<std::string> MemorySettings::Value(std::string_view key) {
    // Makes every key look absent while the values themselves are kept, like a store whose file
    // cannot be read.
    if (unreadable)
        return std::nullopt;
    const auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

void FakeHost::ResizePlayField(int width, int height) {
    fieldWidth = width;
    fieldHeight = height;
}

void FakeHost::CreateProgressLabel(int x, int y, int width, int height) {
    progressLabelCreated = true;
    progressX = x;
    progressY = y;
    progressWidth = width;
    progressHeight = height;
    progressText.clear();
}

void FakeHost::MoveLinkLabel(int x, int y, int width, int height) {
    linkX = x;
    linkY = y;
    linkWidth = width;
    linkHeight = height;
}

void FakeHost::DestroyMainWindow() {
    if (!mainWindowCreated || mainWindowDestroyed)
        return;
    // Sent while the flags still show the window and play field as present, so the handler runs
    // before they are gone. Later calls return at the test above.
    Send(WindowId::Main, MsgDestroy);
    mainWindowDestroyed = true;
    mainWindowShown = false;
    playFieldCreated = false;
}

void FakeHost::SetCaption(std::string_view text) {
    caption = text;
    captions.emplace_back(text);
}

void FakeHost::PresentFrame(const std::uint8_t* bits, int width, int height, int pitch, std::span<const Rect> changed) {
    ++framesPresented;
    redrawPending = false;  // this frame shows whatever the request was for
    const Rect whole = WholeOf(width, height);
    lastChanged.assign(changed.begin(), changed.end());
    const bool resized = width != lastFrameWidth || height != lastFrameHeight;
    if (resized) {
        // A new size makes the old copy useless, so the whole image is taken, whatever the caller
        // listed as changed.
        lastChanged.assign(1, whole);
        lastFrame.assign(static_cast<std::size_t>(width) * height * 2, 0);
    }
    // Must be set before the copying below, since CopyShown clips and places rows by these sizes.
    lastFrameWidth = width;
    lastFrameHeight = height;
    for (const Rect& r : lastChanged)
        CopyShown(bits, pitch, r);
    // A frame at other bits ends the reading of the earlier ones, as the contract says.
    if (bits != heldBits || pitch != heldPitch) {
        heldWhole = resized;
        heldPresented.clear();
    }
    heldBits = bits;
    heldPitch = pitch;
    // One rectangle must cover the image by itself to count as whole; two halves stay in the list
    // as two entries. Once the whole is held, the list need not grow, because Expose then copies
    // everything.
    for (const Rect& r : lastChanged)
        heldWhole = heldWhole || Intersection(r, whole) == whole;
    if (!heldWhole)
        heldPresented.insert(heldPresented.end(), lastChanged.begin(), lastChanged.end());
}

// Rows in lastFrame are packed without gaps while the source's are pitch bytes apart. In a frame
// 640 wide, pixel (4, 2) goes to byte (2 x 640 + 4) x 2 = 2568.
void FakeHost::CopyShown(const std::uint8_t* bits, int pitch, const Rect& r) {
    const Rect shown = Intersection(r, WholeOf(lastFrameWidth, lastFrameHeight));
    for (int y = shown.y0; y < shown.y1; ++y)
        std::memcpy(lastFrame.data() + (static_cast<std::size_t>(y) * lastFrameWidth + shown.x0) * 2,
                    bits + static_cast<std::ptrdiff_t>(y) * pitch + shown.x0 * 2,
                    static_cast<std::size_t>(shown.x1 - shown.x0) * 2);
}

// Reads the game's memory again, as a window being uncovered would, so anything written there
// since it was presented now shows in lastFrame. Only areas presented from these bits are read.
void FakeHost::Expose() {
    if (!heldBits)
        return;
    if (heldWhole)
        CopyShown(heldBits, heldPitch, WholeOf(lastFrameWidth, lastFrameHeight));
    else
        for (const Rect& r : heldPresented)
            CopyShown(heldBits, heldPitch, r);
}

void FakeHost::ReleaseFrame() {
    if (!heldBits)
        return;
    // The last read of the held pixels; after it the pointer is dropped and the caller may reuse
    // the memory. lastFrame keeps its copy.
    Expose();
    ++framesReleased;
    heldBits = nullptr;
    heldPitch = 0;
    heldWhole = false;
    heldPresented.clear();
}

void FakeHost::CreateToolbar(const ToolbarSpec& toolbar) {
    toolbars.push_back(toolbar);
    toolbarShown[toolbar.controlId] = false;
    // Keyed by command, so if two buttons share one, the later entry replaces the earlier. A
    // hidden button still counts as enabled.
    for (const ToolbarButton& b : toolbar.buttons)
        buttons[b.command] =
            Button{toolbar.controlId, b.state != ButtonState::Disabled, b.state == ButtonState::Hidden, false};
}

void FakeHost::CreateLinkLabel(int x, int y, int width, int height, std::string_view text) {
    linkLabelCreated = true;
    linkX = x;
    linkY = y;
    linkWidth = width;
    linkHeight = height;
    linkText = text;
}

void FakeHost::Sleep(int milliseconds) {
    sleeps.push_back(milliseconds);
    // Nothing really waits, and unlike Tick no timer message is sent.
    tick += static_cast<std::uint32_t>(milliseconds);
}

void FakeHost::MessageBox(std::string_view text, std::string_view boxCaption, bool owned) {
    messageBoxes.push_back({std::string(text), std::string(boxCaption), owned});
}

bool FakeHost::Ask(std::string_view question, std::string_view boxCaption) {
    questions.push_back({std::string(question), std::string(boxCaption), true});
    return answerYes;
}

void FakeHost::PopupMenu(int x, int y, const std::vector<MenuItem>& items) {
    menus.push_back({x, y, items});
    // The choice is sent as a command before PopupMenu returns, without checking that items
    // contains it. It serves one menu only: the reset below makes the next one close without a
    // choice.
    if (menuChoice != 0)
        Send(WindowId::Main, MsgCommand, static_cast<WParam>(menuChoice));
    menuChoice = 0;
}

void FakeHost::RunNameEntry(NameEntryDialog& dialog, WindowId owner) {
    nameEntries.push_back({dialog.Title(), dialog.OfferedName(), owner});
    // With no answer queued the dialog is cancelled with its offered name; otherwise each dialog
    // uses up one answer, in order.
    NameAnswer answer{dialog.OfferedName(), DialogCancel};
    if (!nameAnswers.empty()) {
        answer = nameAnswers.front();
        nameAnswers.pop_front();
    }
    dialog.Command(answer.command, answer.typed);
}

void FakeHost::RunTopTen(TopTenDialog& dialog, WindowId owner) {
    // The lines are noted before anything is pressed, so an entry can show the table both before
    // and after clearing.
    topTens.push_back({dialog.Title(), dialog.ClearText(), owner, dialog.Lines(), {}});
    if (topTenPressClear) {
        dialog.Command(TopTenDialog::ClearId);
        topTens.back().linesAfterClear = dialog.Lines();
    }
    dialog.Command(DialogCancel);
}

// On entry path holds the name offered, on return the name chosen. An empty saveAnswer accepts the
// offer; saveCancels overrules any answer and leaves path as it was.
bool FakeHost::ChooseSaveFile(std::string& path) {
    saveOffers.push_back(path);
    if (saveCancels)
        return false;
    if (!saveAnswer.empty())
        path = saveAnswer;
    return true;
}

void FakeHost::RunRestoreDialog(RestoreDialog& dialog, WindowId) {
    ++restoreDialogsShown;
    dialog.Open();
    // A script takes over the whole conversation, closing included; the cancel is sent only when
    // there is none.
    if (restoreScript)
        restoreScript(dialog);
    else
        dialog.Command(DialogCancel);
}

std::unique_ptr<AudioOutput> FakeHost::StartAudio() {
    if (audioDeviceMissing)
        return nullptr;
    ++audioStarts;
    // A copy shares its buffers with audio, so what the game plays through the returned mixer can
    // be pulled from the host's own.
    return std::make_unique<Mixer>(audio);
}

std::unique_ptr<VideoFile> FakeHost::OpenVideo(const std::string& path) {
    openedVideos.push_back(path);
    return OpenFfmpegVideo(path);
}

// Stored under the group's first id, so checking another button of the group replaces the earlier
// one.
void FakeHost::Dialog::CheckRadioButton(int first, int, int checked) { checkedRadio[first] = checked; }

// Copies the pixels row by row, dropping any padding the pitch adds, so the picture does not
// depend on the caller's memory afterwards.
void FakeHost::Dialog::SetControlBitmap(int control, const std::uint8_t* bits, int width, int height, int pitch) {
    Picture& picture = pictures[control];
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * width,
                    bits + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width) * 2);
    ++picture.updates;
}

int FakeHost::RunModalDialog(int templateId, DialogProcedure& procedure) {
    dialogsRun.push_back(templateId);
    // Lives only for this call, so neither the procedure nor the script may keep a reference to
    // it.
    Dialog dialog;
    dialog.templateId = templateId;
    dialog.procedure = &procedure;
    procedure.InitDialog(dialog);
    // Runs after InitDialog, so the script finds the controls as the procedure set them up.
    if (onDialog)
        onDialog(dialog);
    if (!dialog.ended)
        dialog.Click(2);
    return dialog.result;
}

bool FakeHost::ChooseColour(ColourRgb& colour, std::array<std::uint32_t, 16>&) {
    ++colourChoosers;
    colourOffered = colour;
    // The answer is not used up, so it serves later calls too. Without one the chooser counts as
    // cancelled and colour is unchanged.
    if (!colourAnswer)
        return false;
    colour = *colourAnswer;
    return true;
}

bool FakeHost::ChooseFileToOpen(std::string_view title, std::string_view filterName, std::string_view pattern,
                                std::string_view, std::string& path) {
    ++fileChoosers;
    fileTitle = title;
    fileFilterName = filterName;
    // Noted before the answer overwrites path, which on a cancel keeps the offered value.
    fileOffered = path;
    filePattern = pattern;
    if (!fileAnswer)
        return false;
    path = *fileAnswer;
    return true;
}

bool FakeHost::RenderMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits,
                              int width, int height, int pitch) {
    return PlayMetafile(type, data, size, bits, width, height, pitch);
}

void FakeHost::RunNewPuzzle(NewPuzzleDialog& dialog, WindowId owner) {
    newPuzzleDialogs.push_back({dialog.TextOf(NewPuzzleDialog::Text::Title), owner});
    if (newPuzzlePlayers.empty())
        return;
    // Taken out of the queue before it runs, so a player that leads to another such dialog leaves
    // the next one in line for it.
    const auto player = std::move(newPuzzlePlayers.front());
    newPuzzlePlayers.pop_front();
    player(dialog);
}

}  // namespace tolvi
