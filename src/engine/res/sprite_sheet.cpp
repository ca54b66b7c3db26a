/*
 * Reads a parsed plist into frame descriptions, and the first bad frame ends the reading with an
 * error and no partial list. readSpriteSheet walks the "frames" dictionary and hands each entry to
 * readFrame, which takes its values under either key set. Rectangles are split into pairs and
 * pairs into numbers, so malformed numbers are caught in one place. Whether a rectangle fits its
 * texture is left to the caller.
 */
#include "engine/res/sprite_sheet.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::optional<float> parseNumber(std::string_view s) {
  // from_chars skips no leading blanks, and a trailing one would fail the test that the whole text
  // was used.
  s = trimmed(s);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the text, so "12px" is refused; isfinite turns away "inf" and "nan",
  // which from_chars accepts.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// "{inner}" -> "inner"
std::optional<std::string_view> braced(std::string_view s) {
  s = trimmed(s);
  // The length is tested first because front() and back() need a non-empty view.
  if (s.size() < 2 || s.front() != '{' || s.back() != '}') return std::nullopt;
  return s.substr(1, s.size() - 2);
}

// The key of the first set that the frame holds.
const PlistValue* findEither(const PlistValue& frame, std::string_view a, std::string_view b) {
  const PlistValue* v = frame.find(a);
  // The choice is made for each value separately, so one frame may mix both sets. When both keys
  // are there, the first counts even if its value is malformed.
  return v ? v : frame.find(b);
}

bool readFrame(const std::string& name, const PlistValue& frame, SpriteFrameDescription& out,
               std::string& error) {
  out.name = name;
  if (!frame.isDict()) {
    error = "frame \"" + name + "\" is not a dictionary";
    return false;
  }
  const PlistValue* rect = findEither(frame, "frame", "textureRect");
  const std::optional<Rect> parsedRect =
      rect && rect->kind == PlistValue::Kind::String ? parsePlistRect(rect->text) : std::nullopt;
  if (!parsedRect) {
    error = "frame \"" + name + "\" has no valid rectangle";
    return false;
  }
  out.rect = *parsedRect;
  if (const PlistValue* rotated = findEither(frame, "rotated", "textureRotated")) {
    out.rotated = rotated->truthy();
  }
  if (const PlistValue* offset = findEither(frame, "offset", "spriteOffset")) {
    const std::optional<Vec2> pair = parsePlistPair(offset->text);
    if (!pair) {
      error = "frame \"" + name + "\" has a malformed offset";
      return false;
    }
    out.offset = *pair;
  }
  // A rotated frame needs no swap here, since its rectangle already has the upright picture's
  // width and height.
  out.originalSize = out.rect.size;
  if (const PlistValue* source = findEither(frame, "sourceSize", "spriteSourceSize")) {
    const std::optional<Vec2> pair = parsePlistPair(source->text);
    if (!pair || pair->x < 0 || pair->y < 0) {
      error = "frame \"" + name + "\" has a malformed source size";
      return false;
    }
    out.originalSize = Size(pair->x, pair->y);
  }
  return true;
}

}  // namespace

std::optional<Vec2> parsePlistPair(std::string_view text) {
  const std::optional<std::string_view> inner = braced(text);
  if (!inner) return std::nullopt;
  // Splits at the first comma, so "{1,2,3}" leaves "2,3" as the second number and is refused.
  const size_t comma = inner->find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<float> a = parseNumber(inner->substr(0, comma));
  const std::optional<float> b = parseNumber(inner->substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return Vec2(*a, *b);
}

std::optional<Rect> parsePlistRect(std::string_view text) {
  const std::optional<std::string_view> inner = braced(text);
  if (!inner) return std::nullopt;
  // Split "{x,y},{w,h}" at the comma between the two closing/opening braces.
  const size_t close = inner->find('}');
  if (close == std::string_view::npos) return std::nullopt;
  // Searching from the brace passes over the comma inside the origin: in "{2,4},{30,50}" the brace
  // is at 4 and the comma found at 5, not 2.
  const size_t comma = inner->find(',', close);
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<Vec2> origin = parsePlistPair(inner->substr(0, close + 1));
  const std::optional<Vec2> size = parsePlistPair(inner->substr(comma + 1));
  if (!origin || !size || size->x < 0 || size->y < 0) return std::nullopt;
  return Rect(origin->x, origin->y, size->x, size->y);
}

std::optional<std::vector<SpriteFrameDescription>> readSpriteSheet(const PlistValue& root,
                                                                   std::string& error) {
  const PlistValue* frames = root.isDict() ? root.find("frames") : nullptr;
  if (!frames || !frames->isDict()) {
    error = "no \"frames\" dictionary";
    return std::nullopt;
  }
  std::vector<SpriteFrameDescription> out;
  out.reserve(frames->items.size());
  for (size_t i = 0; i < frames->items.size(); ++i) {
    SpriteFrameDescription description;
    // keys[i] names items[i], so the two lists must stay parallel.
    if (!readFrame(frames->keys[i], frames->items[i], description, error)) return std::nullopt;
    out.push_back(std::move(description));
  }
  // An empty "frames" dictionary gives an empty list, not an error.
  return out;
}

}  // namespace engine
