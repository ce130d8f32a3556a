// Every reader of files takes regular files only: a FIFO, a device or a folder is refused without being
// opened, and a picture path is never taken for a web address or another FFmpeg protocol.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "platform/files/RegularFile.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/RecordTable.h"
#include "puzzle/Background.h"
#include "puzzle/Piece.h"
#include "puzzle/SavedPuzzle.h"
#include "temp_folder.h"
#include "video_test_support.h"

using namespace tolvi;

namespace {

// Each test gets its own fake host, game and temporary folder. Fifo makes a named pipe in that
// folder, and OpenedWhile runs a read beside a watcher thread to learn whether the pipe was opened
// for reading, so a test can tell a refusal before opening from a refusal after it.
class RegularFilesTest : public ::testing::Test {
protected:
    void SetUp() override { game.host = &host; }

    std::string Fifo(const std::string& name) {
        const std::string path = folder.File(name);
        // mkfifo fails when the name already exists, so a name can be used once in a test. A
        // failure is recorded, but the path is still returned.
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // Runs the read while watching the FIFO: a writer can open it only while a reader has it open. Such
    // an open is recorded and closed again at once, which ends a read that would otherwise wait forever.
    static bool OpenedWhile(const std::string& fifo, const std::function<void()>& read) {
        // Both flags are shared between the test's thread and the watcher, hence atomic.
        std::atomic<bool> done{false}, opened{false};
        std::thread watcher([&] {
            while (!done) {
                // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody reads it.
                // Without the flag the watcher itself would wait here for a reader, and the join
                // below would never return when the read rightly leaves the FIFO alone.
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        read();
        // The watcher uses this function's local variables by reference, so it must be stopped and
        // joined before the return. After the join the value of opened is final.
        done = true;
        watcher.join();
        return opened;
    }

    // The host is declared before the game that points to it, so it is destroyed after the game.
    FakeHost host;
    Game game;
    TempFolder folder;
};

TEST_F(RegularFilesTest, OnlyRegularFilesOpen) {
    WriteBytes(folder.File("file.bin"), {1, 2, 3});
    std::filesystem::create_symlink(folder.File("file.bin"), folder.File("link.bin"));
    const std::string fifo = Fifo("fifo.bin");
    // A link is judged by what it leads to, so the one to file.bin opens. A missing file keeps the
    // system's own ENOENT, while a path that exists but is a folder, FIFO or device reports
    // EINVAL.
    const struct {
        std::string path;
        bool opens;
        int error;  // errno when refused
    } cases[] = {
        {folder.File("file.bin"), true, 0},
        {folder.File("link.bin"), true, 0},
        {folder.File("missing.bin"), false, ENOENT},
        {folder.Path(), false, EINVAL},
        {fifo, false, EINVAL},
        {"/dev/null", false, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that a value left by the case before cannot pass for this one's.
        errno = 0;
        const int fd = OpenRegularFile(c.path.c_str());
        EXPECT_EQ(fd >= 0, c.opens);
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads wait for their bytes as usual
            // The buffer is one byte larger than the file, so a result of 3 shows that the whole
            // file came and nothing more.
            char bytes[4];
            EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);
            ::close(fd);
        } else {
            EXPECT_EQ(errno, c.error);
        }
    }
    // A null path is refused like any other failure, with -1.
    EXPECT_EQ(OpenRegularFile(nullptr), -1);
    std::FILE* stream = OpenRegularStream(folder.File("file.bin").c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::fgetc(stream), 1);
    std::fclose(stream);
    // An ordinary blocking open of a FIFO for reading would wait here for a writer, so this line
    // would hang instead of failing.
    EXPECT_EQ(OpenRegularStream(fifo.c_str()), nullptr);
}

TEST_F(RegularFilesTest, EveryReaderRefusesAFifoWithoutOpeningIt) {
    // The picture rows make the same call and differ only in the extension of the name. The last
    // two rows take a saved puzzle and a background, and turn their own kinds of result into the
    // same yes or no.
    const struct {
        const char* name;
        std::function<bool(const std::string&)> read;  // true when the reader accepted the file
    } readers[] = {
        {"picture.jpg",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"picture.png",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"picture.avi",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"picture.zvk",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"picture.wmf",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"picture.emf",
         [this](const std::string& p) {
             return PictureSource().LoadPicture(
                 {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                  game.pictureWidth, game.pictureHeight},
                 p.c_str(), 0, false);
         }},
        {"saved.pzq", [](const std::string& p) { return ReadSavedPuzzle(p).has_value(); }},
        {"background.bmp", [](const std::string& p) { return Background().LoadBackground(p.c_str()) != 0; }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        const std::string fifo = Fifo(r.name);
        // Starts as true, so the last check passes only if the reader ran and said no.
        bool accepted = true;
        EXPECT_FALSE(OpenedWhile(fifo, [&] { accepted = r.read(fifo); }));
        EXPECT_FALSE(accepted);
    }
}

TEST_F(RegularFilesTest, ARecordFileThatIsAFifoIsNeitherReadNorReplacedAtStart) {
    game.userDirectory = folder.Path();
    const std::string fifo = Fifo(RecordFileName);
    // A count other than zero beforehand makes the zero below proof that LoadRecords emptied the
    // table, not that it left it untouched.
    game.recordTable.count = 3;
    EXPECT_FALSE(OpenedWhile(fifo, [this] { LoadRecords(game.recordTable, game.userDirectory); }));
    EXPECT_EQ(game.recordTable.count, 0);
    struct stat info {};
    // lstat looks at the entry itself without opening it. Had the FIFO been replaced by a new
    // record file, the type would now be that of a regular file.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A video path is a file name, whatever it looks like: no connection is made, standard input is not read.
TEST_F(RegularFilesTest, AVideoPathIsNeverAnAddressNorAPipe) {
    // The listener does not block, so accept returns at once when nobody connects and the server
    // loop gets to see done. A blocking accept would keep the join below waiting.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // The port was left at zero for bind, which lets the system pick a free one. This call reads
    // back the choice, in network byte order, for use in the addresses below.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    // A connection that comes is answered by closing it, so that a reader that made one cannot wait on it.
    std::atomic<bool> done{false};
    std::atomic<int> connections{0};
    std::thread server([&] {
        while (!done) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client >= 0) {
                ++connections;
                ::close(client);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // Standard input holds bytes for the while; a reader of "pipe:0" would take them.
    const int savedInput = ::dup(0);
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    // The text has zero bytes inside, so its length is given by hand: 4 for RIFF, 4 for the number
    // and 8 for the rest make 16. With the write end closed afterwards, a reader gets these bytes
    // and then the end of input instead of waiting.
    ASSERT_EQ(::write(input[1], "RIFF\x10\0\0\0AVI LIST", 16), 16);
    ::close(input[1]);
    ::dup2(input[0], 0);
    ::close(input[0]);

    // Each path is tried twice, directly at the host and through the picture loader. The loader is
    // given a name ending in .avi, so "pipe:0" becomes "pipe:0.avi" there and the others stay as
    // they are.
    for (const std::string& path : {"http://127.0.0.1:" + port + "/x.avi", "tcp://127.0.0.1:" + port + "/x.avi",
                                    std::string("pipe:0.avi"), std::string("pipe:0")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(host.OpenVideo(path), nullptr);
        PictureSource source;
        EXPECT_FALSE(source.LoadPicture(
            {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            (path + (path.ends_with(".avi") ? "" : ".avi")).c_str(), 0, false));
    }
    char left[32];
    // Read before the real standard input is put back. The buffer has room for 32 bytes, so
    // exactly 16 means that no reader above took even one.
    const ssize_t unread = ::read(0, left, sizeof left);
    ::dup2(savedInput, 0);
    ::close(savedInput);
    // The server thread must end before the listener is closed, since it calls accept on that
    // descriptor until it sees done.
    done = true;
    server.join();
    ::close(listener);
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(unread, 16);

    // A real video is still read through the file the game opened, seeking included.
    const std::string video = videotest::MakeVideo(folder, "real.avi", videotest::VideoSpec{});
    ASSERT_FALSE(video.empty());
    const std::unique_ptr<VideoFile> file = host.OpenVideo(video);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FrameCount(), 20);
    std::int32_t pitch = 0;
    // Going to frame 15 and then back to 2 needs a seek in both directions; reading straight on
    // would reach only the first. The number is recovered from the decoded picture itself, so a
    // wrong frame is noticed.
    for (const int frame : {15, 2}) {
        const std::uint8_t* bits = file->DecodeFrame(frame, pitch);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(videotest::FrameNumberOf(bits, pitch), frame);
    }
}

}  // namespace
