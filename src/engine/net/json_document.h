// A small read-only view of a JSON text: parse once, then walk elements that
// each have a name (the member name inside an object, "" elsewhere), a text
// value, an integer value and children. Parsing never throws; a bad text
// gives no document. Elements share the document's tree, so they stay valid
// after the document itself is gone.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonElement {
 public:
  enum class Kind { kNull, kBool, kNumber, kText, kArray, kObject };

  Kind kind() const;
  bool isArray() const { return kind() == Kind::kArray; }
  bool isObject() const { return kind() == Kind::kObject; }
  bool isText() const { return kind() == Kind::kText; }
  bool isNumber() const { return kind() == Kind::kNumber; }

  /// The member name inside an object; "" for array elements and the root.
  const std::string& name() const { return name_; }
  /// The text of a text value; "" for any other kind.
  std::string text() const;
  /// An integer value (a fraction is cut towards zero and a value beyond the
  /// int range clamped to it); 0 for any other kind.
  int intValue() const;

  /// Number of children: elements of an array, members of an object, else 0.
  size_t size() const;
  /// Child `index` in text order (a repeated member name keeps its first
  /// place and its last value); an empty element past the end.
  JsonElement child(size_t index) const;
  std::vector<JsonElement> children() const;
  /// The first member named `name` of an object, if any.
  std::optional<JsonElement> member(std::string_view name) const;

 private:
  friend class JsonDocument;
  JsonElement(std::shared_ptr<const nlohmann::ordered_json> tree,
              const nlohmann::ordered_json* node, std::string name);

  std::shared_ptr<const nlohmann::ordered_json> tree_;  // keeps node_ alive
  const nlohmann::ordered_json* node_;                  // non-owning, inside *tree_
  std::string name_;
};

class JsonDocument {
 public:
  /// Parses `text`; nothing when it is not one complete JSON value.
  static std::optional<JsonDocument> parse(std::string_view text);

  JsonElement root() const;

 private:
  explicit JsonDocument(std::shared_ptr<const nlohmann::ordered_json> tree)
      : tree_(std::move(tree)) {}
  std::shared_ptr<const nlohmann::ordered_json> tree_;
};

}  // namespace engine
