#pragma once
// A linked GLES 3.0 shader program with its uniform locations looked up once.

#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& o) noexcept;
  GlProgram& operator=(GlProgram&& o) noexcept;

  // Compiles and links; on failure returns false and `error()` tells why. The sources
  // are given without the "#version" line, which is added here.
  bool build(std::string_view vertex_src, std::string_view fragment_src);
  const std::string& error() const { return error_; }
  unsigned id() const { return id_; }
  bool ok() const { return id_ != 0; }
  void use() const;
  // Location of a uniform (-1 when the program has none by that name); cached.
  int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
  std::string error_;
  mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
