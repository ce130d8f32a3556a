// tolvi-tool archive: pack a manifest into a "0cra" archive, list an archive, extract an entry.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SubCommand.h"
#include "archive/Archive.h"
#include "packing/Pack.h"

using namespace tolvi;

namespace {

// RunArchiveCommand picks a handler by its word and exact argument count, and the handler's result
// becomes the exit code. Pack leaves the work to PackManifest, while List and Extract both go
// through OpenReadable, so they can rely on a directory being present. Failures end in Fail, which
// prints the reason and supplies the code.
int Fail(const std::string& reason) {
    std::fprintf(stderr, "tolvi-tool: %s\n", reason.c_str());
    return ExitFailed;
}

// Closing before the test flushes the buffer, so a write that fails only then is reported too. A
// failed open also leaves the stream in a failed state and gives false.
bool WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

// Takes the low byte first, so 0x65766177 prints as "wave". Bytes outside printable ASCII become
// dots, which keeps the column four wide.
std::string TagText(std::uint32_t tag) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(tag >> (8 * i));
        text += c >= 0x20 && c < 0x7F ? c : '.';
    }
    return text;
}

// Stops at the end of the array as well, so a name that fills the field without a terminator is
// read whole.
std::string NameText(const char (&name)[EntryNameSize]) {
    std::string text;
    for (char c : name) {
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

int Pack(const std::string& outPath, const std::string& manifestPath) {
    std::string error;
    return PackManifest(manifestPath, outPath, error) ? ExitOk : Fail(error);
}

std::unique_ptr<Archive> OpenReadable(const std::string& path) {
    std::unique_ptr<Archive> archive = Archive::OpenArchiveFile(path, 0);
    if (!archive->directory)
        return nullptr;
    return archive;
}

// Equal sizes are reported as stored without reading anything. Otherwise the first byte of the
// stored block names the method, and an empty block has no such byte to read.
std::string MethodText(Archive& archive, const DirectoryEntry& entry) {
    if (entry.storedSize == entry.unpackedSize)
        return "stored";
    std::uint8_t method = 0;
    if (entry.storedSize == 0 || archive.stream->ReadAt(archive.header.dataOffset + entry.offset, &method, 1) != 1) {
        return "unreadable";
    }
    switch (method) {
    case 1: return "huffman(1)";
    case 2: return "lzss";
    case 3: return "huffman(3)";
    default: return "raw";
    }
}

int List(const std::string& path) {
    const std::unique_ptr<Archive> archive = OpenReadable(path);
    if (!archive)
        return Fail("cannot read the archive " + path);
    std::printf("%-15s %-4s %10s %10s  %s\n", "name", "type", "unpacked", "stored", "method");
    for (const DirectoryEntry& entry : *archive->directory) {
        std::printf("%-15s %-4s %10u %10u  %s\n", NameText(entry.name).c_str(), TagText(entry.type).c_str(),
                    entry.unpackedSize, entry.storedSize, MethodText(*archive, entry).c_str());
    }
    return ExitOk;
}

int Extract(const std::string& path, const std::string& name, const std::string& outPath) {
    const std::unique_ptr<Archive> archive = OpenReadable(path);
    if (!archive)
        return Fail("cannot read the archive " + path);
    if (!archive->HasEntry(name))
        return Fail("no entry \"" + name + "\" in " + path);
    const LoadedEntry entry = archive->LoadEntry(name);
    if (entry.data == nullptr)
        return Fail("cannot unpack the entry \"" + name + "\" of " + path);
    if (!WriteFile(outPath, entry.data, entry.size))
        return Fail("cannot write " + outPath);
    // Released after the write, which still reads entry.data.
    archive->ReleaseEntry(name);
    return ExitOk;
}

}  // namespace

int RunArchiveCommand(std::span<const std::string_view> args) {
    const auto word = [&](std::size_t i) { return std::string(args[i]); };
    // The count is tested first, so args[0] is not touched when there are no arguments.
    if (args.size() == 3 && args[0] == "pack")
        return Pack(word(1), word(2));
    if (args.size() == 2 && args[0] == "list")
        return List(word(1));
    if (args.size() == 4 && args[0] == "extract")
        return Extract(word(1), word(2), word(3));
    std::fputs("tolvi-tool archive: expected pack, list or extract with their arguments\n", stderr);
    return ExitUsage;
}
