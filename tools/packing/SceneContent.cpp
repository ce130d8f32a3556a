// Byte layouts of scene pictures, animations, cut-outs, sounds and scripts, written little-endian.
#include "packing/SceneContent.h"

#include <algorithm>
#include <cstring>

#include "archive/ArchiveFormat.h"

namespace tolvi {

namespace {

// Each builder appends its fields to the data of a PackEntry in layout order, through helpers that
// write the low byte first whatever the host. Still pictures and animation frames share one path,
// Quantize and then PictureBytes. Frames and sound samples do not go into that data: they are
// pushed to `attached` together with the offset of a 12-byte gap left for their record. That
// offset is the data size at the moment of the push, so the push has to come before the resize
// that makes the gap. Only SoundEntry can refuse its input.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Writes a field of fixed size padded with zeros. At most EntryNameSize - 1 characters are copied,
// so a terminator always remains and a longer name is cut without notice.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
    char field[EntryNameSize] = {};
    std::memcpy(field, name.data(), std::min(name.size(), EntryNameSize - 1));
    for (char c : field)
        out.push_back(static_cast<std::uint8_t>(c));
}

std::uint32_t Tag(const char (&text)[5]) { return EntryTag(text); }

// Reads `size` bytes, at most 4, lowest first. There is no bounds check, so callers must have made
// sure that at + size lies within `bytes`.
std::uint32_t Le(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

}  // namespace

// The index pixels start at byte 544: 4 for the tag, 4 for the number, 24 for the six values and
// 512 for the palette, which is written whole even when few colours are used. Negative offsets
// keep their two's complement bits.
std::vector<std::uint8_t> PictureBytes(const char (&tag)[5], const Placement& place, const IndexedImage& picture) {
    std::vector<std::uint8_t> out;
    PutTag(out, tag);
    Put32(out, 24);
    for (std::int32_t v : {place.x, place.y, place.dx, place.dy, static_cast<std::int32_t>(picture.width),
                           static_cast<std::int32_t>(picture.height)}) {
        Put32(out, static_cast<std::uint32_t>(v));
    }
    for (std::uint16_t colour : picture.palette)
        Put16(out, colour);
    out.insert(out.end(), picture.indices.begin(), picture.indices.end());
    return out;
}

PackEntry PictureEntry(const std::string& name, const char (&type)[5], const RgbaImage& image, const Placement& place,
                       PackMethod method) {
    // Only "gla0" reserves index 0; any other type is quantized as opaque and its alpha ignored.
    const bool transparent = std::strcmp(type, "gla0") == 0;
    return {name, Tag(type), PictureBytes(type, place, Quantize(image, transparent)), method, {}};
}

PackEntry AnimationEntry(const std::string& name, const std::vector<AnimationFrame>& frames,
                         const std::vector<SoundCue>& cues, PackMethod method) {
    const bool withSounds = !cues.empty();
    PackEntry entry{name, Tag(withSounds ? "aniW" : "ani0"), {}, method, {}};
    PutTag(entry.data, withSounds ? "aniW" : "ani0");
    Put32(entry.data, 4);
    Put32(entry.data, static_cast<std::uint32_t>(frames.size()));
    if (withSounds) {
        Put32(entry.data, static_cast<std::uint32_t>(cues.size()));
        for (const SoundCue& cue : cues) {
            Put32(entry.data, static_cast<std::uint32_t>(cue.frame));
            PutName(entry.data, cue.sound);
        }
    }
    // Without cues the first record lies at offset 12, after the tag and two numbers, and the next
    // at 24. Cues push the records further back, so the offsets are taken from the data size and
    // not computed.
    for (const AnimationFrame& frame : frames) {
        // Each frame's record is filled in by the writer once the frame's block has its place.
        entry.attached.push_back(
            {PictureBytes("frm0", frame.place, Quantize(frame.image, true)), method, entry.data.size()});
        entry.data.resize(entry.data.size() + 12, 0);
    }
    return entry;
}

PackEntry CutoutEntry(const std::string& name, const std::string& pictureName, const RgbaImage& mask,
                      const Placement& place, PackMethod method) {
    PackEntry entry{name, Tag("bitm"), {}, method, {}};
    PutTag(entry.data, "bitm");
    Put32(entry.data, 24);
    for (std::int32_t v : {place.x, place.y, place.dx, place.dy, static_cast<std::int32_t>(mask.width),
                           static_cast<std::int32_t>(mask.height)}) {
        Put32(entry.data, static_cast<std::uint32_t>(v));
    }
    // Rows are padded to whole bytes: a mask 10 pixels wide takes 2 bytes a row, and its 6 spare
    // bits stay 0.
    const std::size_t rowBytes = (static_cast<std::size_t>(mask.width) + 7) / 8;
    Put32(entry.data, static_cast<std::uint32_t>(rowBytes));
    PutName(entry.data, pictureName);
    for (int v = 0; v < mask.height; ++v) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int u = 0; u < mask.width; ++u) {
            // Bit 1 hides the pixel.
            const std::uint32_t argb = mask.pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(mask.width) +
                                                   static_cast<std::size_t>(u)];
            // The leftmost pixel is the highest bit, so u = 10 sets 0x20 in byte 1.
            if ((argb >> 24) < 128)
                row[static_cast<std::size_t>(u) / 8] |= static_cast<std::uint8_t>(0x80 >> (u % 8));
        }
        entry.data.insert(entry.data.end(), row.begin(), row.end());
    }
    return entry;
}

bool SoundEntry(const std::string& name, std::span<const std::uint8_t> wave, PackMethod method, PackEntry& entry,
                std::string& error) {
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::span<const std::uint8_t> format, samples;
    // Needs room for a whole 8-byte chunk header; a shorter tail is ignored.
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::uint32_t size = Le(wave, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction because `body` cannot exceed the file size here, whereas adding
        // a huge `size` could wrap where std::size_t has 32 bits.
        if (size > wave.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(wave.data() + at, "fmt ", 4) == 0)
            format = wave.subspan(body, size);
        if (std::memcmp(wave.data() + at, "data", 4) == 0)
            samples = wave.subspan(body, size);
        // RIFF chunks are padded to an even length: one of 5 bytes is followed by a pad byte that
        // its size does not count.
        at = body + size + (size & 1);
    }
    // The null test tells a missing data chunk from an empty one, whose span still points into the
    // file.
    if (format.size() < 16 || samples.data() == nullptr) {
        error = "no fmt or data chunk";
        return false;
    }
    if (Le(format, 0, 2) != 1) {
        error = "only PCM sounds can be packed";
        return false;
    }
    // Assigned only after all checks, so a failure leaves the caller's entry as it was.
    entry = {name, Tag("wave"), {}, method, {}};
    for (std::size_t i = 0; i < 16; ++i)
        entry.data.push_back(format[i]);
    Put16(entry.data, 0);  // no extra format bytes
    entry.attached.push_back({std::vector<std::uint8_t>(samples.begin(), samples.end()), method, entry.data.size()});
    entry.data.resize(entry.data.size() + 12, 0);
    return true;
}

PackEntry ScriptEntry(const std::string& name, const std::string& text, PackMethod method) {
    PackEntry entry{name, Tag("scn0"), {}, method, {}};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end is still terminated, and an empty line becomes a lone
        // zero: "a\n\nb" gives a 0 0 b 0.
        if (end == std::string::npos)
            end = text.size();
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] != '\r')
                entry.data.push_back(static_cast<std::uint8_t>(text[i]));
        }
        entry.data.push_back(0);
        start = end + 1;
    }
    return entry;
}

}  // namespace tolvi
