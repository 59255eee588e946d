#include "platform/render/contact_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace ember {
namespace {

std::array<std::uint8_t, 4> At(const Image& image, int x, int y) {
    std::array<std::uint8_t, 4> p;
    std::memcpy(p.data(), &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], 4);
    return p;
}

SpriteDef OnePixelSprite(int width) {
    SpriteDef def;
    def.name = "dot";
    Image frame{width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4, 0)};
    frame.rgba[0] = 250, frame.rgba[1] = 10, frame.rgba[2] = 20, frame.rgba[3] = 255;
    def.clips.push_back({"idle", 0, true, {}, {frame}, 1});
    return def;
}

// Every art pixel becomes a zoom x zoom block, so a sprite can be judged pixel by pixel.
TEST(ContactSheet, EnlargesEachPixelIntoASolidBlockUnderItsLabel) {
    const auto dot = OnePixelSprite(3);
    const Image sheet = ContactSheet({&dot}, 6, 400);
    ASSERT_EQ(sheet.rgba.size(), static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    int found = 0;
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) found += At(sheet, x, y) == std::array<std::uint8_t, 4>{250, 10, 20, 255};
    }
    EXPECT_EQ(found, 36);
}

// A sprite wider than the sheet is cut at its edge, never drawn past the picture's memory.
TEST(ContactSheet, ASpriteWiderThanTheSheetStaysInside) {
    auto wide = OnePixelSprite(1000);
    wide.clips[0].frames[0].rgba.back() = 255;  // an opaque last pixel, far past the right edge
    const Image sheet = ContactSheet({&wide}, 4, 100);
    EXPECT_EQ(sheet.width, 100);
    EXPECT_EQ(sheet.rgba.size(), static_cast<std::size_t>(sheet.width) * sheet.height * 4);
}

}  // namespace
}  // namespace ember
