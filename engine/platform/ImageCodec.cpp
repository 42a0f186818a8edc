#include "engine/platform/ImageCodec.hpp"

#include "engine/platform/UserFiles.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <climits>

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
void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                         static_cast<std::size_t>(size));
}
}  // namespace

std::string encode_png(const Image& image) {
  std::string out;
  if (image.empty()) return out;
  stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                         image.width * 4);
  return out;
}

bool write_png(const std::filesystem::path& path, const Image& image) {
  std::string bytes = encode_png(image);
  return !bytes.empty() && write_file_atomic(path, bytes);
}

}  // namespace eng
