// From manifest lines to archive entries: raw files, PNG pictures, animations, cut-outs, WAV sounds, scripts.
#include "packing/Pack.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "packing/ArchiveWriter.h"
#include "packing/Manifest.h"
#include "packing/PngInput.h"
#include "packing/SceneContent.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

namespace {

// Packs the files named by a manifest into one archive. PackManifest loads and parses the
// manifest, lets BuildEntry make a PackEntry from each item in manifest order, and opens the
// output only after WriteArchive has succeeded, so an earlier failure leaves an existing output
// file as it was. On the way up, error texts gain context in front: the file, the line, the
// manifest. ReadFile collects a file in chunks and gives nullopt both when it cannot be opened and
// when a read error cuts it short; an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::FILE* in = OpenRegularStream(path.c_str());
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
        return std::nullopt;
    return bytes;
}

// The first character goes into the lowest byte: "gla0" gives 0x30616C67. The text must have at
// least four characters, which ParseManifest ensures for raw entries. The cast to an unsigned byte
// keeps a character above 127 from spreading its sign over the higher bytes.
std::uint32_t TagOf(const std::string& text) {
    std::uint32_t tag = 0;
    for (std::size_t i = 0; i < 4; ++i)
        tag |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[i])) << (8 * i);
    return tag;
}

// Builds one entry; false with the reason.
bool BuildEntry(const ManifestEntry& item, const std::filesystem::path& base, PackEntry& entry, std::string& error) {
    // Both helpers set `error` themselves, so the cases below just return false. An absolute file
    // path replaces `base` when the two are joined.
    const auto image = [&](const std::string& file, RgbaImage& out) {
        if (LoadImageFile((base / file).string(), out))
            return true;
        error = "cannot read the image " + (base / file).string();
        return false;
    };
    const auto bytes = [&](const std::string& file) {
        auto data = ReadFile(base / file);
        if (!data)
            error = "cannot read " + (base / file).string();
        return data;
    };
    const Placement place{item.x, item.y, item.dx, item.dy};
    switch (item.kind) {
    case EntryKind::Raw: {
        auto data = bytes(item.path);
        if (!data)
            return false;
        entry = {item.name, TagOf(item.type), std::move(*data), item.method, {}};
        return true;
    }
    case EntryKind::Picture: {
        RgbaImage picture;
        if (!image(item.path, picture))
            return false;
        // Copies the type into a null-terminated array; ParseManifest has already limited it to
        // three four-character names.
        const char type[5] = {item.type[0], item.type[1], item.type[2], item.type[3], '\0'};
        entry = PictureEntry(item.name, type, picture, place, item.method);
        return true;
    }
    case EntryKind::Animation: {
        std::vector<AnimationFrame> frames;
        for (const ManifestFrame& file : item.frames) {
            // at=X,Y is shared by the whole animation, while each frame has its own offset.
            AnimationFrame frame{{}, {item.x, item.y, file.dx, file.dy}};
            if (!image(file.path, frame.image))
                return false;
            frames.push_back(std::move(frame));
        }
        std::vector<SoundCue> cues;
        for (const auto& [frame, sound] : item.cues)
            cues.push_back({frame, sound});
        entry = AnimationEntry(item.name, frames, cues, item.method);
        return true;
    }
    case EntryKind::Cutout: {
        RgbaImage mask;
        if (!image(item.path, mask))
            return false;
        entry = CutoutEntry(item.name, item.picture, mask, place, item.method);
        return true;
    }
    case EntryKind::Sound: {
        const auto data = bytes(item.path);
        if (!data)
            return false;
        if (!SoundEntry(item.name, *data, item.method, entry, error)) {
            // SoundEntry gives only the reason, so the file's path is put in front here.
            error = (base / item.path).string() + ": " + error;
            return false;
        }
        return true;
    }
    case EntryKind::Script: {
        const auto data = bytes(item.path);
        if (!data)
            return false;
        entry = ScriptEntry(item.name, std::string(data->begin(), data->end()), item.method);
        return true;
    }
    }
    // Each kind returns from its own case; this is reached only by a value outside the enum.
    return false;
}

}  // namespace

bool PackManifest(const std::string& manifestPath, const std::string& outPath, std::string& error) {
    const auto text = ReadFile(manifestPath);
    if (!text) {
        error = "cannot read manifest " + manifestPath;
        return false;
    }
    Manifest manifest;
    if (!ParseManifest(std::string(text->begin(), text->end()), manifest, error)) {
        error = manifestPath + ": " + error;
        return false;
    }
    // Without an archive line the name comes from the output file, cut to 8 bytes:
    // build/intro_scene.bin gives "intro_sc".
    if (manifest.archiveName.empty())
        manifest.archiveName = std::filesystem::path(outPath).stem().string().substr(0, 8);
    // Empty when the manifest's path has no folder; files are then found from the working
    // directory.
    const std::filesystem::path base = std::filesystem::path(manifestPath).parent_path();
    std::vector<PackEntry> entries;
    for (const ManifestEntry& item : manifest.entries) {
        PackEntry entry;
        if (!BuildEntry(item, base, entry, error)) {
            error = manifestPath + ": line " + std::to_string(item.line) + ": " + error;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    std::vector<std::uint8_t> archive;
    if (!WriteArchive(manifest.archiveName, entries, archive, error)) {
        error = manifestPath + ": " + error;
        return false;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    out.close();
    // Tested after close, which flushes the last bytes and can itself fail. The stream also
    // remembers a failed open or write, so this one test covers all three.
    if (!out) {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}

}  // namespace tolvi
