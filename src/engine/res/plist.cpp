/*
 * Turns property-list XML into a tree of PlistValue. parsePlist() lets pugixml build the document,
 * finds the first element inside <plist> and hands it to convert(), which calls itself for each
 * member of a dict or array. The first error stops the whole conversion, and its text passes
 * unchanged up to the caller. Strings are copied out, so the result outlives the XML document.
 */
#include "engine/res/plist.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

// Outside data decides the nesting; a sprite sheet needs four levels.
constexpr int kMaxDepth = 32;

// Fills `out` from one element. On failure `out` may be partly filled, and the callers drop it.
// The top element has depth 0, so 33 levels are accepted and the next is refused, which bounds the
// recursion.
bool convert(const pugi::xml_node& node, int depth, PlistValue& out, std::string& error) {
  if (depth > kMaxDepth) {
    error = "nested too deeply";
    return false;
  }
  const std::string_view name = node.name();
  if (name == "dict") {
    out.kind = PlistValue::Kind::Dict;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      // Text and other nodes between elements are passed over here and in arrays.
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "key") != 0) {
        error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
        return false;
      }
      pugi::xml_node valueNode = child.next_sibling();
      // The value is the next element, whatever its name. With two keys in a row the second is
      // taken as the value, and convert() refuses it as an unknown element.
      while (valueNode && valueNode.type() != pugi::node_element)
        valueNode = valueNode.next_sibling();
      if (!valueNode) {
        error = std::string("key \"") + child.child_value() + "\" has no value";
        return false;
      }
      PlistValue value;
      if (!convert(valueNode, depth + 1, value, error)) return false;
      // Key and value are added together, and only after the value converted, so keys and items
      // keep equal lengths; find() relies on that.
      out.keys.emplace_back(child.child_value());
      out.items.push_back(std::move(value));
      // Moves onto the value so that the loop's step goes past it; otherwise the value would be
      // read as the next key.
      child = valueNode;
    }
    return true;
  }
  if (name == "array") {
    out.kind = PlistValue::Kind::Array;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      PlistValue value;
      if (!convert(child, depth + 1, value, error)) return false;
      out.items.push_back(std::move(value));
    }
    return true;
  }
  if (name == "string" || name == "data" || name == "date") {
    out.kind = PlistValue::Kind::String;
    out.text = node.child_value();
    return true;
  }
  if (name == "integer" || name == "real") {
    out.kind = name == "integer" ? PlistValue::Kind::Integer : PlistValue::Kind::Real;
    out.text = node.child_value();
    char* end = nullptr;
    out.number = std::strtod(out.text.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number. Text after a number is not looked
    // at: "12px" gives 12, and `text` keeps the full literal.
    if (out.text.empty() || end == out.text.c_str()) {
      error = std::string("<") + node.name() + "> holds no number";
      return false;
    }
    return true;
  }
  if (name == "true" || name == "false") {
    out.kind = PlistValue::Kind::Bool;
    out.flag = name == "true";
    return true;
  }
  error = std::string("unknown element <") + node.name() + ">";
  return false;
}

}  // namespace

const PlistValue* PlistValue::find(std::string_view key) const {
  if (kind != Kind::Dict) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    // The pointer leads into `items`, so it holds only while this value exists and its items are
    // not changed.
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  // load_buffer parses a private copy and takes the length, so `xml` stays unchanged and needs no
  // terminating zero.
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description() + " at byte " +
            std::to_string(parsed.offset);
    return std::nullopt;
  }
  const pugi::xml_node plist = doc.child("plist");
  if (!plist) {
    error = "no <plist> element";
    return std::nullopt;
  }
  pugi::xml_node top = plist.first_child();
  while (top && top.type() != pugi::node_element) top = top.next_sibling();
  // Only the first element counts; others beside it in <plist> are ignored.
  if (!top) {
    error = "empty <plist>";
    return std::nullopt;
  }
  PlistValue value;
  if (!convert(top, 0, value, error)) return std::nullopt;
  return value;
}

}  // namespace engine
