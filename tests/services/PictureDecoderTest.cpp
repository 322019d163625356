// Picture decoding: formats by signature, the size limits read from the header before any
// pixel is decoded, pixel order, and delivery of decodes at frame starts.
#include "support/TestPictures.h"

#include <ls/services/PictureDecoder.h>

#include <gtest/gtest.h>

namespace ls {
namespace {

using testsupport::encodePicture;
using testsupport::solidPixels;

std::string encode(int w, int h, const std::vector<uint8_t>& rgba, bool jpeg) {
    std::string bytes = encodePicture(w, h, rgba, jpeg);
    EXPECT_FALSE(bytes.empty()) << IMG_GetError();
    return bytes;
}

std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) { return solidPixels(w, h, r, g, b); }

void putBe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// A real PNG whose header is rewritten to claim another size (its pixel data stays small).
std::string pngClaiming(uint32_t w, uint32_t h) {
    std::string png = encode(2, 2, solid(2, 2, 9, 9, 9), false);
    putBe32(png, 16, w);
    putBe32(png, 20, h);
    return png;
}

// The start of a JPEG with a frame header of the given size and nothing after it.
std::string jpegClaiming(int w, int h) {
    std::string j = "\xff\xd8\xff\xe0";
    j += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    j += "\xff\xc0";
    j += std::string("\x00\x11\x08", 3);
    j += static_cast<char>(h >> 8);
    j += static_cast<char>(h & 0xff);
    j += static_cast<char>(w >> 8);
    j += static_cast<char>(w & 0xff);
    j += std::string(10, '\x01');
    return j;
}

TEST(PictureDecoderTest, PngPixelsComeOutRowsFromTheTop) {
    // 3 x 2: red green blue on top, then white black half-transparent grey.
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    std::string error;
    auto image = decodePicture(encode(3, 2, px, false), {}, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, px);
}

TEST(PictureDecoderTest, JpegIsKnownByItsSignature) {
    const std::string jpeg = encode(16, 8, solid(16, 8, 200, 40, 40), true);
    std::string error;
    const auto header = readPictureHeader(jpeg, error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->format, PictureFormat::Jpeg);
    EXPECT_EQ(header->width, 16);
    EXPECT_EQ(header->height, 8);
    auto image = decodePicture(jpeg, {}, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->rgba.size(), 16u * 8u * 4u);
    EXPECT_NEAR(image->rgba[0], 200, 12);
    EXPECT_NEAR(image->rgba[1], 40, 12);
    EXPECT_EQ(image->rgba[3], 255);
}

TEST(PictureDecoderTest, BadOrOversizedPicturesAreRefusedWithTheReason) {
    std::string corrupt = encode(8, 8, solid(8, 8, 1, 2, 3), false);
    corrupt.resize(corrupt.size() - 20); // header intact, image data cut
    const struct Case {
        const char* name;
        std::string bytes;
        const char* errorHas;
    } cases[] = {
        {"png claiming 100000 x 100000", pngClaiming(100000, 100000), "100000 x 100000, more than 4096 pixels a side"},
        {"png one pixel too wide", pngClaiming(4097, 1), "more than 4096 pixels a side"},
        {"png over 16 megapixels", pngClaiming(4000, 4001), "more than 16000000 pixels"},
        {"png of impossible size", pngClaiming(0, 10), "impossible size"},
        {"jpeg claiming 60000 x 60000", jpegClaiming(60000, 60000), "60000 x 60000, more than 4096 pixels a side"},
        {"html page", "<!DOCTYPE html><html><body>Not found</body></html>", "not a PNG or JPEG picture (it starts with \"<!DOCTYP\")"},
        {"nothing", "", "no bytes"},
        {"png signature only", std::string("\x89PNG\r\n\x1a\n", 8), "cut short"},
        {"jpeg without a frame header", std::string("\xff\xd8\xff\xda\x00\x02", 6), "no frame header"},
        {"png with its data cut", corrupt, "does not decode"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        EXPECT_FALSE(decodePicture(k.bytes, {}, error));
        EXPECT_NE(error.find(k.errorHas), std::string::npos) << error;
    }
    // The limits are settings: a small picture over a tight limit is refused the same way.
    std::string error;
    EXPECT_FALSE(decodePicture(encode(8, 8, solid(8, 8, 1, 2, 3), false), PictureLimits{4, 1000}, error));
    EXPECT_NE(error.find("8 x 8, more than 4 pixels a side"), std::string::npos) << error;
}

TEST(PictureDecoderTest, DecodesReachTheirJobsOnlyWhenDelivered) {
    PictureDecoder d;
    auto good = d.decode(encode(4, 4, solid(4, 4, 10, 20, 30), false));
    auto bad = d.decode("<html>");
    EXPECT_EQ(d.outstanding(), 2u);
    EXPECT_FALSE(good->done());
    d.setWaitBeforeDelivery(true);
    d.deliver();
    ASSERT_TRUE(good->ok()) << good->error();
    EXPECT_EQ(good->pixels()->width, 4);
    EXPECT_TRUE(bad->done());
    EXPECT_FALSE(bad->ok());
    EXPECT_FALSE(bad->pixels());
    EXPECT_EQ(d.outstanding(), 0u);
}

} // namespace
} // namespace ls
