/*
 * Checks the PNG encoder from two sides: the tests walk the encoded bytes with their own chunk and
 * checksum code, then decode them and compare the pixels. The pictures come from a fixed formula,
 * so each run sees the same input. Images have four bytes per pixel in row order, and an image
 * with too few of them gives an empty string instead of a PNG.
 */
#include "engine/platform/ImageCodec.hpp"

#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct PngCase {
  const char* name;
  int width;
  int height;
};

// Flat areas (long matches), a noisy band (literals) and varying alpha, so both kinds
// of deflate output and every channel are exercised.
eng::Image png_fixture(int width, int height) {
  // The cast comes first so that the product is computed as size_t and not as int.
  eng::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = image.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      // Unsigned overflow wraps by definition, so the sequence is the same everywhere. The top
      // byte is used because the low bits of such a generator repeat quickly.
      noise = noise * 1664525u + 1013904223u;
      // Rows 3, 10, 17 and so on are noisy; pictures up to three rows high have none.
      const bool noisy = y % 7 == 3;
      p[0] = noisy ? static_cast<std::uint8_t>(noise >> 24) : std::uint8_t{30};
      p[1] = static_cast<std::uint8_t>(x * 255 / width);
      p[2] = static_cast<std::uint8_t>(y * 255 / height);
      p[3] = static_cast<std::uint8_t>(255 - (x + y) % 256);
    }
  }
  return image;
}

std::uint32_t png_be32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  // Without the cast, a byte above 127 could be negative where char is signed and would overwrite
  // the higher bits. The caller must make sure that four bytes are there.
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// The PNG format's CRC-32, bit by bit, independent of the encoder's library.
std::uint32_t png_crc(const std::string& bytes, std::size_t at, std::size_t size) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = at; i < at + size; ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    // Subtracting the lowest bit from zero gives a mask of all ones or all zeros, so the
    // polynomial is applied only when that bit is set.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

class PngRoundTrip : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixelsInChunksWithValidChecksums) {
  const PngCase& c = GetParam();
  const eng::Image image = png_fixture(c.width, c.height);
  const std::string png = eng::encode_png(image);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  std::vector<std::string> chunks;
  std::size_t at = 8;
  // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. IHDR holds 13 data
  // bytes, so the second chunk starts at 8 + 25 = 33.
  while (at + 12 <= png.size()) {
    const std::uint32_t size = png_be32(png, at);
    // This has to hold before the checksum is computed, which reads as many bytes as the length
    // field claims.
    ASSERT_LE(at + 12 + size, png.size());
    const std::string type = png.substr(at + 4, 4);
    // The checksum covers type and data but not the length, hence the start at 4 and the size plus
    // 4.
    EXPECT_EQ(png_be32(png, at + 8 + size), png_crc(png, at + 4, size + 4)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(png_be32(png, at + 8), static_cast<std::uint32_t>(c.width));
      EXPECT_EQ(png_be32(png, at + 12), static_cast<std::uint32_t>(c.height));
    }
    chunks.push_back(type);
    at += 12 + size;
  }
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  const auto decoded = eng::decode_image(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, c.width);
  EXPECT_EQ(decoded->height, c.height);
  EXPECT_EQ(decoded->rgba, image.rgba);
}

constexpr PngCase kPngCases[] = {
    {"OnePixel", 1, 1},
    {"OddWidth", 3, 2},
    {"OneRow", 301, 1},
    {"OneColumn", 1, 97},
    {"PhoneSized", 432, 768},
};
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip, ::testing::ValuesIn(kPngCases), testing_support::CaseName());

TEST(PngEncoding, AFlatScreenCompressesToAFractionOfItsPixels) {
  eng::Image flat{720, 1280, {}};
  for (int i = 0; i < 720 * 1280; ++i) flat.rgba.insert(flat.rgba.end(), {9, 15, 28, 255});
  const std::string png = eng::encode_png(flat);
  ASSERT_FALSE(png.empty());
  // The picture has 3,686,400 bytes of pixels, so the PNG must stay below 36,864.
  EXPECT_LT(png.size(), flat.rgba.size() / 100);
  ASSERT_TRUE(eng::decode_image(png));
  EXPECT_EQ(eng::decode_image(png)->rgba, flat.rgba);
}

TEST(PngEncoding, NoPictureWithoutPixelsOrWithTooFewOfThem) {
  EXPECT_EQ(eng::encode_png(eng::Image{}), "");
  eng::Image short_of_pixels = png_fixture(16, 16);
  // One row is missing: 960 bytes where 16 by 16 needs 1024. Encoding by width and height alone
  // would read past the end.
  short_of_pixels.rgba.resize(16 * 15 * 4);
  EXPECT_EQ(eng::encode_png(short_of_pixels), "");
}

}  // namespace
