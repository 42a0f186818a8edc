#include "engine/platform/ImageCodec.hpp"

#include "engine/platform/UserFiles.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#define ZLIB_CONST
#include <zlib.h>

#include <climits>
#include <cstdint>

namespace eng {

std::optional<Image> decode_image(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

// Starts a chunk: room for its length, then its type; returns where it starts.
std::size_t open_chunk(std::string& out, const char (&type)[5]) {
  const std::size_t start = out.size();
  out.append(4, '\0');
  out.append(type, 4);
  return start;
}

// Ends the chunk that starts at `start`: its length, and its CRC over type and data.
void close_chunk(std::string& out, std::size_t start) {
  const std::size_t size = out.size() - start - 8;
  for (int i = 0; i < 4; ++i) out[start + static_cast<std::size_t>(i)] = static_cast<char>(size >> (24 - 8 * i));
  const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start + 4);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(size + 4))));
}

}  // namespace

// Rows go unfiltered into a fast deflate: the game's pictures are mostly flat colour,
// which deflate's matches take as well as row filters would, in a fraction of the time.
std::string encode_png(const Image& image) {
  if (image.empty()) return {};
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  const std::size_t row = width * 4;
  if (image.rgba.size() != row * height) return {};

  z_stream z{};
  if (deflateInit(&z, 3) != Z_OK) return {};
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::size_t chunk = open_chunk(out, "IHDR");
  put_u32(out, static_cast<std::uint32_t>(image.width));
  put_u32(out, static_cast<std::uint32_t>(image.height));
  out.append({8, 6, 0, 0, 0});  // 8 bits per channel, RGBA, deflate, no filter, no interlace
  close_chunk(out, chunk);

  chunk = open_chunk(out, "IDAT");
  const std::size_t data = out.size();
  const uLong bound = deflateBound(&z, static_cast<uLong>((row + 1) * height));
  if (bound > UINT_MAX) {
    deflateEnd(&z);
    return {};
  }
  out.resize(data + bound);
  z.next_out = reinterpret_cast<Bytef*>(out.data() + data);
  z.avail_out = static_cast<uInt>(bound);
  bool ok = true;
  Bytef no_filter = 0;
  for (std::size_t y = 0; y < height && ok; ++y) {
    z.next_in = &no_filter;
    z.avail_in = 1;
    ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    z.next_in = image.rgba.data() + y * row;
    z.avail_in = static_cast<uInt>(row);
    ok = ok && deflate(&z, Z_NO_FLUSH) == Z_OK;
  }
  ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(data + z.total_out);
  deflateEnd(&z);
  if (!ok) return {};
  close_chunk(out, chunk);
  close_chunk(out, open_chunk(out, "IEND"));
  return out;
}

bool write_png(const std::filesystem::path& path, const Image& image) {
  std::string bytes = encode_png(image);
  return !bytes.empty() && write_file_atomic(path, bytes);
}

}  // namespace eng
