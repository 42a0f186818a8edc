/*
 * Builds, owns and binds one GL program, with a cache of its uniform locations. Building compiles
 * both stages, links them and swaps the result in only on success, so a failed rebuild leaves the
 * previous program usable with the error text filled. The destructor and the moves delete
 * programs, so they need the GL context as well.
 */
#include "engine/render/GlProgram.hpp"

#include <GLES3/gl3.h>

#include <utility>

namespace eng {

namespace {
// Returns 0 on failure, with the log prefixed by the stage in `error`. The header has to come
// first because "#version" must open the source.
unsigned compile(GLenum type, std::string_view body, std::string& error) {
  static constexpr char header[] = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  const std::string src = std::string(header) + std::string(body);
  const GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept
    : id_(std::exchange(o.id_, 0)), error_(std::move(o.error_)), uniforms_(std::move(o.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(o.id_, 0);
    error_ = std::move(o.error_);
    uniforms_ = std::move(o.uniforms_);
  }
  return *this;
}

bool GlProgram::build(std::string_view vertex_src, std::string_view fragment_src) {
  error_.clear();
  // Locations belong to one linked program; after a failed build the old program's are simply
  // looked up again.
  uniforms_.clear();
  const unsigned vs = compile(GL_VERTEX_SHADER, vertex_src, error_);
  if (!vs) return false;
  const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_src, error_);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // The shaders are attached, so GL only marks them for deletion and frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    error_ = std::string("link: ") + log;
    glDeleteProgram(prog);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = prog;
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) const {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A missing name is cached as -1 too, which glUniform calls silently ignore.
  const int loc = id_ ? glGetUniformLocation(id_, name) : -1;
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace eng
