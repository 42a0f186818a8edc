/*
 * Turns JSON text into a material look laid over a base look. parse() copies the base and runs one
 * reader per field on the copy; a reader leaves its target alone when its key is absent and
 * returns a bad value as an error text. The readers share one found flag, which tells a document
 * without a known field from a usable one. An error discards the copy, so no half-applied look
 * gets out.
 */
#include "game/campus/MaterialFile.hpp"

#include "engine/core/Json.hpp"

#include <array>

namespace game {

namespace {

namespace js = eng::js;

// `"key" ` followed by the complaint (built by appending, which keeps GCC 12's string
// concatenation warning quiet).
std::string complaint(std::string_view key, std::string_view what) {
  std::string out;
  out.append("\"").append(key).append("\" ").append(what);
  return out;
}

// Reads one field into `out` when present; an error text when it is of the wrong kind or
// out of range, empty otherwise.
std::string read_number(const eng::Json& doc, std::string_view key, float max, float& out,
                        bool& found) {
  const eng::Json* v = js::find(doc, key);
  if (!v) return {};
  found = true;
  if (!v->is_number()) return complaint(key, "is not a number");
  const double d = v->to_number<double>();
  // The range test is negated so that a NaN, which fails both comparisons, is refused as well.
  if (!(d >= 0.0 && d <= static_cast<double>(max))) {
    return complaint(key, "is ")
        .append(js::number_text(d))
        .append(", outside 0..")
        .append(js::number_text(static_cast<double>(max)));
  }
  out = static_cast<float>(d);
  return {};
}

// A colour of three components, or four with `alpha` taking the fourth.
std::string read_material_color(const eng::Json& doc, std::string_view key, eng::Color& out,
                       float* alpha, bool& found) {
  const eng::Json* v = js::find(doc, key);
  if (!v) return {};
  found = true;
  const auto* a = v->if_array();
  const std::size_t most = alpha ? 4 : 3;
  const std::string shape = complaint(key, alpha ? "is not a list of 3 or 4 numbers from 0 to 1"
                                                 : "is not a list of 3 numbers from 0 to 1");
  if (!a || a->size() < 3 || a->size() > most) return shape;
  // The fourth slot starts from the current alpha, so a list of three numbers writes the same
  // alpha back below.
  std::array<float, 4> c{0, 0, 0, alpha ? *alpha : 1.f};
  for (std::size_t i = 0; i < a->size(); ++i) {
    const auto& item = (*a)[i];
    if (!item.is_number()) return shape;
    const double d = item.to_number<double>();
    if (!(d >= 0.0 && d <= 1.0)) return shape;
    c[i] = static_cast<float>(d);
  }
  // Reached only when every component has passed, so a refused list leaves both outputs untouched.
  // The colour's own alpha stays 1; transparency travels separately through `alpha`.
  out = {c[0], c[1], c[2], 1.f};
  if (alpha) *alpha = c[3];
  return {};
}

}  // namespace

MaterialFileResult MaterialFile::parse(std::string_view text, const MaterialLook& base) {
  const auto doc = eng::parse_json(text);
  if (!doc) return {std::nullopt, "not JSON"};
  if (!doc->is_object()) return {std::nullopt, "not a JSON object"};
  MaterialLook look = base;
  bool found = false;
  // A braced list is evaluated left to right, so all six readers run before the loop looks at an
  // error, and the first error in this order is reported. The order also settles a conflict:
  // "color" [1, 0, 0, 0.5] with "alpha" 0.8 ends at alpha 0.8.
  for (std::string error :
       {read_material_color(*doc, "color", look.color, &look.alpha, found),
        read_number(*doc, "alpha", 1.f, look.alpha, found),
        read_number(*doc, "roughness", 1.f, look.roughness, found),
        read_number(*doc, "metallic", 1.f, look.metallic, found),
        read_material_color(*doc, "emission_color", look.emission_color, nullptr, found),
        read_number(*doc, "emission_energy", MAX_EMISSION_ENERGY, look.emission_energy, found)}) {
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  if (!found) {
    return {std::nullopt,
            "no material field (color, alpha, roughness, metallic, emission_color, "
            "emission_energy)"};
  }
  return {look, {}};
}

}  // namespace game
