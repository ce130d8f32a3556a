// Shared helpers of the scene tests: small true-colour images and archives packed in memory with
// the authoring library, opened as a program resource would be.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "core/Image.h"
#include "core/ImageOps.h"
#include "packing/ArchiveWriter.h"
#include "packing/SceneContent.h"
#include "pictures/SceneElements.h"
#include "sound/SoundSystem.h"

namespace tolvi {

namespace scene_test {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint16_t kRed565 = 0xF800, kGreen565 = 0x07E0, kBlue565 = 0x001F, kWhite565 = 0xFFFF;

inline RgbaImage Solid(int width, int height, std::uint32_t argb) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb)};
}

// An image from rows of characters: '.' clear, 'r', 'g', 'b', 'w' the colours above.
inline RgbaImage Drawn(const std::vector<std::string>& rows) {
    RgbaImage image{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows) {
        for (char c : row) {
            image.pixels.push_back(c == 'r' ? kRed : c == 'g' ? kGreen : c == 'b' ? kBlue : c == 'w' ? kWhite : kClear);
        }
    }
    return image;
}

// An archive in memory; the bytes live as long as the archive.
struct PackedArchive {
    explicit PackedArchive(const std::vector<PackEntry>& entries) {
        std::string error;
        EXPECT_TRUE(WriteArchive("scene", entries, bytes, error)) << error;
        archive = std::make_unique<Archive>(std::make_unique<ArchiveStream>(std::span<const std::uint8_t>(bytes)), 0);
        elements = std::make_unique<SceneElements>(*archive, sounds);
    }
    std::vector<std::uint8_t> bytes;
    SoundSystem sounds;  // never started: the elements' sounds stay silent
    std::unique_ptr<Archive> archive;
    // The archive's elements; unused by a test that hands the archive to a scene, which makes its own.
    std::unique_ptr<SceneElements> elements;
};

// A black RGB565 image of its own.
inline Image Canvas(int width, int height) {
    Image image;
    AllocateImage(image, width, height, PlainPitch16(width), 16);
    return image;
}

// The image's pixels row by row.
inline std::vector<std::uint16_t> Pixels(const Image& image) {
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            pixels.push_back(image.Row16(y)[x]);
    }
    return pixels;
}

// An animation of one-pixel frames, frame i at (i, 0).
inline PackEntry StripAnimation(const std::string& name, int frames, const std::vector<SoundCue>& cues = {}) {
    std::vector<AnimationFrame> list;
    for (int i = 0; i < frames; ++i)
        list.push_back({Solid(1, 1, kWhite), {i, 0, 0, 0}});
    return AnimationEntry(name, list, cues, PackMethod::Smallest);
}

}  // namespace scene_test

}  // namespace tolvi
