/*
 * Builds zip archives in memory and writes them out. make_zip() stores its entries uncompressed,
 * while write_zero_bomb_zip() deflates a run of zeros in pieces, so only the small packed form is
 * ever held whole. Both describe their content as Entry values and leave the layout to archive().
 * Sizes and offsets are 32-bit and the entry count 16-bit, with no zip64 records, so archives must
 * stay within those limits.
 */
#include "tests/support/ZipWriter.hpp"

#include <zlib.h>

#include <algorithm>
#include <fstream>

namespace testing_support {

std::uint32_t crc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  // Unsigned, so bytes above 0x7F are not sign-extended into the upper bits.
  for (unsigned char c : data) {
    crc ^= c;
    // Subtracting the low bit from zero gives a mask: all ones if the bit is 1, so the polynomial
    // is applied, and zero if not.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

namespace {

struct Entry {
  std::string name;
  std::string bytes;        // as stored in the archive
  std::uint32_t crc = 0;    // of the content
  std::uint32_t size = 0;   // of the content
  std::uint16_t method = 0;  // 0 stored, 8 deflated
};

std::string archive(const std::vector<Entry>& entries) {
  std::string out, central;
  // Zip numbers are little-endian whatever the host: 0x0102 goes out as 02 then 01.
  auto u16 = [](std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    u16(s, static_cast<std::uint16_t>(v >> 16));
  };
  for (const Entry& e : entries) {
    // Taken before the local header is written, since the central directory must point at that
    // header. A local header is 30 bytes plus the name, so after an entry "a" holding two bytes
    // the next offset is 33.
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    const auto packed = static_cast<std::uint32_t>(e.bytes.size());
    u32(out, 0x04034b50); u16(out, 20); u16(out, 0); u16(out, e.method); u16(out, 0); u16(out, 0x21);
    u32(out, e.crc); u32(out, packed); u32(out, e.size);
    u16(out, static_cast<std::uint16_t>(e.name.size())); u16(out, 0);
    out += e.name;
    out += e.bytes;
    u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0);
    u16(central, e.method); u16(central, 0); u16(central, 0x21);
    u32(central, e.crc); u32(central, packed); u32(central, e.size);
    u16(central, static_cast<std::uint16_t>(e.name.size())); u16(central, 0); u16(central, 0);
    u16(central, 0); u16(central, 0); u32(central, 0); u32(central, offset);
    central += e.name;
  }
  const std::uint32_t cd_offset = static_cast<std::uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50); u16(out, 0); u16(out, 0);
  // The count appears twice: entries on this disk and entries in total, equal in a single-part
  // archive.
  u16(out, static_cast<std::uint16_t>(entries.size()));
  u16(out, static_cast<std::uint16_t>(entries.size()));
  u32(out, static_cast<std::uint32_t>(central.size())); u32(out, cd_offset); u16(out, 0);
  return out;
}

}  // namespace

std::string make_zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<Entry> stored;
  for (const auto& [name, data] : entries) {
    stored.push_back({.name = name, .bytes = data, .crc = crc32(data), .size = static_cast<std::uint32_t>(data.size())});
  }
  return archive(stored);
}

void write_zero_bomb_zip(const std::filesystem::path& path, const std::string& name, std::uint32_t size) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);  // raw deflate, as zip stores it
  const std::string zeros(1u << 20, '\0');
  std::string packed;
  char out[1 << 16];
  // The leading :: selects zlib's function, which can continue from a running value; the one above
  // hides it in this namespace.
  uLong crc = ::crc32(0L, Z_NULL, 0);
  std::uint32_t left = size;
  int flush = Z_NO_FLUSH;
  do {
    // For a size of 2,500,000 the chunks are 1,048,576 twice and then 402,848, which is sent with
    // Z_FINISH. A size of 0 still makes one pass, so the stream is properly ended.
    const auto chunk = static_cast<uInt>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(zeros.size())));
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), chunk);
    left -= chunk;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = chunk;
    do {
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = sizeof out;
      deflate(&z, flush);
      // A completely filled output buffer may mean more is waiting, so deflate runs again until it
      // leaves room.
      packed.append(out, sizeof out - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  std::ofstream f(path, std::ios::binary);
  f << archive({{.name = name, .bytes = packed, .crc = static_cast<std::uint32_t>(crc), .size = size, .method = 8}});
}

void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  std::ofstream f(path, std::ios::binary);
  f << make_zip(entries);
}

}  // namespace testing_support
