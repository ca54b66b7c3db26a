/*
 * Turns layout text into a tree of plain WidgetDef values, checking each field it reads for type
 * and range. readLayoutDocument parses the JSON and checks the header, then readWidget fills one
 * definition and calls itself for the children. All levels write to one error string, and a
 * non-empty string is what marks failure, so field readers can run on after a problem and their
 * callers test for it at a few points. Optional fields that are absent keep the defaults WidgetDef
 * declares, and keys that are not asked for are ignored.
 */
#include "engine/ui/layout_document.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

struct KindName {
  const char* name;
  WidgetDef::Kind kind;
};
constexpr KindName kKinds[] = {
    {"Widget", WidgetDef::Kind::Widget},
    {"Button", WidgetDef::Kind::Button},
    {"ImageView", WidgetDef::Kind::ImageView},
    {"AtlasLabel", WidgetDef::Kind::AtlasLabel},
};

// Reads the fields of one JSON object; the first problem is kept in `error`.
class FieldReader {
 public:
  // Keeps references to the object and the error text, so both must outlive the reader.
  FieldReader(const json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  // Also true after a failure in another reader, since they share one error text.
  bool failed() const { return !error_.empty(); }
  /// A reader for the object under `key`, sharing this reader's error.
  FieldReader nested(const json& object, const std::string& suffix) const {
    return FieldReader(object, path_ + suffix, error_);
  }

  // A key whose value is JSON null still counts as present, so "tag": null fails as a wrong type
  // instead of taking the default.
  const json* find(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // Returns false in every case, so a bool function can end with `return fail(...)`. Path
  // "root.children[2]" and key "tag" give "root.children[2].tag: ...".
  bool fail(const char* key, const std::string& problem) {
    if (error_.empty()) error_ = path_ + "." + key + ": " + problem;
    return false;
  }

  void text(const char* key, std::string& out) {
    if (const json* v = find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        fail(key, "expected a text");
    }
  }

  void flag(const char* key, bool& out) {
    if (const json* v = find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        fail(key, "expected true or false");
    }
  }

  // Sets `out` only when the key is present, so the caller can tell an explicit false from an
  // absent flag. A wrong type stores false here, but the error then refuses the whole document.
  void flag(const char* key, std::optional<bool>& out) {
    bool value = false;
    if (find(key)) {
      flag(key, value);
      out = value;
    }
  }

  // Both bounds are inclusive and must fit an int; `high` must not be negative, as it is compared
  // unsigned. `out` changes only on success. A value written 1.0 is a floating-point number to the
  // parser and is refused.
  void integer(const char* key, int& out, long long low, long long high) {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_number_integer()) {
      fail(key, "expected an integer");
      return;
    }
    // Unsigned values above the signed range read as negative; check the sign first.
    if (v->is_number_unsigned() &&
        v->get<unsigned long long>() > static_cast<unsigned long long>(high)) {
      fail(key, "out of range");
      return;
    }
    const long long value = v->get<long long>();
    if (value < low || value > high) {
      fail(key, "out of range");
      return;
    }
    out = static_cast<int>(value);
  }

  void number(const char* key, float& out) {
    if (const json* v = find(key)) {
      if (!v->is_number()) {
        fail(key, "expected a number");
      } else if (!readNumber(*v, out)) {
        fail(key, kOutOfRange);
      }
    }
  }

  /// [a, b]; `nonNegative` refuses negative members.
  bool pair(const char* key, Vec2& out, bool nonNegative = false) {
    const json* v = find(key);
    // Absent and refused both return false; only the error text tells them apart.
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      return fail(key, "expected [number, number]");
    }
    // `out.x` may already be overwritten when the second member fails, so `out` is usable only if
    // no error was set.
    if (!readNumber((*v)[0], out.x) || !readNumber((*v)[1], out.y)) return fail(key, kOutOfRange);
    if (nonNegative && (out.x < 0 || out.y < 0)) return fail(key, "must not be negative");
    return true;
  }

 private:
  static constexpr const char* kOutOfRange = "out of range";

  // A number too large for a float (or not finite) fails here.
  static bool readNumber(const json& v, float& out) {
    const double d = v.get<double>();
    // 1e39 is finite as a double but above the largest float, about 3.4e38, and converting it
    // would be undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }

  const json& object_;
  std::string path_;
  std::string& error_;
};

// An optional picture that is absent leaves `out.name` empty, which the loader takes as no
// picture.
void readPicture(FieldReader& fields, const char* key, PictureDef& out, bool required) {
  const json* v = fields.find(key);
  if (!v) {
    if (required) fields.fail(key, "missing");
    return;
  }
  if (!v->is_object()) {
    fields.fail(key, "expected { \"file\": ... } or { \"frame\": ... }");
    return;
  }
  const auto file = v->find("file");
  const auto frame = v->find("frame");
  // The two sides are equal when both keys are present and when neither is, so one comparison
  // refuses both cases.
  if ((file != v->end()) == (frame != v->end())) {
    fields.fail(key, "needs exactly one of \"file\" and \"frame\"");
    return;
  }
  const json& name = file != v->end() ? *file : *frame;
  if (!name.is_string()) {
    fields.fail(key, "the picture name must be a text");
    return;
  }
  out.name = name.get<std::string>();
  out.type = file != v->end() ? TextureResType::Local : TextureResType::Plist;
}

void readAtlas(FieldReader& fields, AtlasDef& out) {
  const json* v = fields.find("atlas");
  if (!v) {
    fields.fail("atlas", "missing");
    return;
  }
  if (!v->is_object()) {
    fields.fail("atlas", "expected an object");
    return;
  }
  // The suffix brings its own dot, giving paths such as "root.atlas.glyph".
  FieldReader atlas = fields.nested(*v, ".atlas");
  if (!atlas.find("file")) atlas.fail("file", "missing");
  atlas.text("file", out.file);
  Vec2 glyph;
  if (!atlas.pair("glyph", glyph)) {
    // An absent glyph sets no error in pair(), so it has to be reported here; a malformed one
    // already has its message.
    if (!atlas.failed()) atlas.fail("glyph", "missing");
    return;
  }
  // Checked while still floats: 16.5 is refused instead of being cut to 16, and the casts below
  // are exact.
  if (glyph.x < 1 || glyph.y < 1 || glyph.x > 4096 || glyph.y > 4096 ||
      glyph.x != std::floor(glyph.x) || glyph.y != std::floor(glyph.y)) {
    atlas.fail("glyph", "expected whole numbers from 1 to 4096");
    return;
  }
  out.glyphWidth = static_cast<int>(glyph.x);
  out.glyphHeight = static_cast<int>(glyph.y);
  std::string first;
  if (!atlas.find("first")) atlas.fail("first", "missing");
  atlas.text("first", first);
  if (atlas.failed()) return;
  // size() counts bytes, so a character outside ASCII, which takes two or more in UTF-8, is
  // refused too.
  if (first.size() != 1) {
    atlas.fail("first", "expected one character");
    return;
  }
  out.first = first[0];
}

// Fills `out` and its whole subtree, or returns false with `error` set. `error` must be empty on
// entry, because any text in it counts as a failure of this widget.
bool readWidget(const json& node, const std::string& path, int depth, WidgetDef& out,
                std::string& error) {
  // The root is depth 0, so depth 64 still passes and 65 is refused. The limit bounds this
  // recursion and the loader's later walks over the same tree.
  if (depth > kMaxLayoutDepth) {
    error = path + ": nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels";
    return false;
  }
  if (!node.is_object()) {
    error = path + ": expected a widget object";
    return false;
  }
  FieldReader fields(node, path, error);
  std::string type;
  // The type comes first because it decides which further fields are read below.
  if (!fields.find("type")) return fields.fail("type", "missing");
  fields.text("type", type);
  if (fields.failed()) return false;
  bool known = false;
  for (const KindName& k : kKinds) {
    if (type == k.name) {
      out.kind = k.kind;
      known = true;
    }
  }
  if (!known) return fields.fail("type", "unknown widget type \"" + type + "\"");

  fields.text("name", out.name);
  fields.integer("tag", out.tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  fields.pair("position", out.position);
  fields.pair("anchor", out.anchor);
  Vec2 size;
  // Without a size the optional stays unset, and the loader then leaves the widget's own size
  // alone.
  if (fields.pair("size", size, true)) out.size = Size(size.x, size.y);
  // A single number scales both axes: 2 gives (2, 2), while [2, 3] sets them apart. Anything else
  // goes to pair(), which reports it.
  if (const json* scale = fields.find("scale"); scale && scale->is_number()) {
    fields.number("scale", out.scale.x);
    out.scale.y = out.scale.x;
  } else {
    fields.pair("scale", out.scale);
  }
  fields.number("rotation", out.rotation);
  fields.flag("visible", out.visible);
  // Read into an int because integer() writes one; the range 0 to 255 makes the cast to a byte
  // lossless.
  int opacity = 255;
  fields.integer("opacity", opacity, 0, 255);
  out.opacity = static_cast<std::uint8_t>(opacity);
  fields.integer("z", out.z, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  fields.flag("touchable", out.touchable);
  fields.flag("swallow", out.swallow);
  // Only the fields of the widget's own kind are read, so "text" on a Button is neither checked
  // nor stored.
  switch (out.kind) {
    case WidgetDef::Kind::Button:
      readPicture(fields, "normal", out.normal, true);
      readPicture(fields, "pressed", out.pressed, false);
      readPicture(fields, "disabled", out.disabled, false);
      fields.flag("enabled", out.enabled);
      break;
    case WidgetDef::Kind::ImageView:
      readPicture(fields, "picture", out.picture, false);
      break;
    case WidgetDef::Kind::AtlasLabel:
      readAtlas(fields, out.atlas);
      fields.text("text", out.text);
      break;
    case WidgetDef::Kind::Widget:
      break;
  }
  // Collects the outcome of all the field reads above before going down to the children.
  if (fields.failed()) return false;

  const json* children = fields.find("children");
  if (!children) return true;
  if (!children->is_array()) return fields.fail("children", "expected an array of widgets");
  // Sized once up front, so each child is filled in place and keeps its document order.
  out.children.resize(children->size());
  for (size_t i = 0; i < children->size(); ++i) {
    const std::string childPath = path + ".children[" + std::to_string(i) + "]";
    if (!readWidget((*children)[i], childPath, depth + 1, out.children[i], error)) return false;
  }
  return true;
}

}  // namespace

std::optional<WidgetDef> readLayoutDocument(std::string_view text, std::string& error) {
  // Text left by an earlier call would make failed() true from the start.
  error.clear();
  json document;
  try {
    document = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  FieldReader fields(document, "document", error);
  std::string format;
  int version = 0;
  if (!fields.find("format")) fields.fail("format", "missing");
  fields.text("format", format);
  if (!fields.failed() && format != "tindrovel-layout") {
    fields.fail("format", "expected \"tindrovel-layout\"");
  }
  if (!fields.failed() && !fields.find("version")) fields.fail("version", "missing");
  fields.integer("version", version, 0, std::numeric_limits<int>::max());
  if (!fields.failed() && version != 1) fields.fail("version", "unsupported version");
  if (!fields.failed() && !fields.find("root")) fields.fail("root", "missing");
  // Past this point "root" is known to be present, which the dereference below relies on.
  if (fields.failed()) return std::nullopt;
  WidgetDef root;
  if (!readWidget(*fields.find("root"), "root", 0, root, error)) return std::nullopt;
  return root;
}

}  // namespace engine
