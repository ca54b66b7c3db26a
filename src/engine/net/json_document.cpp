/*
 * Parses JSON text into one shared, immutable tree and reads it through light elements that point
 * into it. The document hands out the root; child, children and member step down from there, each
 * passing the shared tree on. An element without a node stands for a missing value: its readers
 * answer with null, empty or zero, so lookups can be chained without checks.
 */
#include "engine/net/json_document.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// NaN and range are tested before the cast, since casting a double that int cannot hold is
// undefined. 2.9 gives 2, -2.9 gives -2 and 1e300 gives the largest int.
int clampToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  if (value >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
  auto tree = std::make_shared<nlohmann::ordered_json>(
      nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false));
  // With exceptions off, a syntax error shows up only as a discarded value.
  if (tree->is_discarded()) return std::nullopt;
  return JsonDocument(std::move(tree));
}

JsonElement JsonDocument::root() const {
  return JsonElement(tree_, tree_.get(), "");
}

JsonElement::JsonElement(std::shared_ptr<const nlohmann::ordered_json> tree,
                         const nlohmann::ordered_json* node, std::string name)
    : tree_(std::move(tree)), node_(node), name_(std::move(name)) {}

JsonElement::Kind JsonElement::kind() const {
  if (!node_) return Kind::kNull;
  switch (node_->type()) {
    case nlohmann::ordered_json::value_t::boolean:
      return Kind::kBool;
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
      return Kind::kNumber;
    case nlohmann::ordered_json::value_t::string:
      return Kind::kText;
    case nlohmann::ordered_json::value_t::array:
      return Kind::kArray;
    case nlohmann::ordered_json::value_t::object:
      return Kind::kObject;
    // JSON null lands here, so it looks the same as a missing node.
    default:
      return Kind::kNull;
  }
}

std::string JsonElement::text() const {
  if (!node_ || !node_->is_string()) return {};
  return node_->get_ref<const std::string&>();
}

int JsonElement::intValue() const {
  if (!node_) return 0;
  switch (node_->type()) {
    case nlohmann::ordered_json::value_t::number_integer: {
      const auto value = node_->get<std::int64_t>();
      if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
      if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
      return static_cast<int>(value);
    }
    // The parser stores non-negative integers as unsigned, so 3000000000 comes through here and,
    // with a 32-bit int, is clamped to 2147483647. Comparing as uint64 avoids a wrap to negative.
    case nlohmann::ordered_json::value_t::number_unsigned: {
      const auto value = node_->get<std::uint64_t>();
      constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
      return value > kMax ? std::numeric_limits<int>::max() : static_cast<int>(value);
    }
    case nlohmann::ordered_json::value_t::number_float:
      return clampToInt(node_->get<double>());
    default:
      return 0;
  }
}

size_t JsonElement::size() const {
  // The library reports size 1 for a plain number or text, hence the test for containers.
  if (!node_ || !(node_->is_array() || node_->is_object())) return 0;
  return node_->size();
}

JsonElement JsonElement::child(size_t index) const {
  // Also catches a missing node and plain values, whose size is 0, so the code below may
  // dereference node_.
  if (index >= size()) return JsonElement(tree_, nullptr, "");
  if (node_->is_array()) return JsonElement(tree_, &(*node_)[index], "");
  auto it = node_->begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return JsonElement(tree_, &it.value(), it.key());
}

std::vector<JsonElement> JsonElement::children() const {
  std::vector<JsonElement> out;
  if (!node_) return out;
  out.reserve(size());
  if (node_->is_array()) {
    for (const auto& element : *node_) out.push_back(JsonElement(tree_, &element, ""));
  } else if (node_->is_object()) {
    for (auto it = node_->begin(); it != node_->end(); ++it) {
      out.push_back(JsonElement(tree_, &it.value(), it.key()));
    }
  }
  return out;
}

// A member whose value is null is still found and returned with kind kNull; only an absent name,
// or an element that is no object, gives nullopt.
std::optional<JsonElement> JsonElement::member(std::string_view name) const {
  if (!node_ || !node_->is_object()) return std::nullopt;
  const auto it = node_->find(name);
  if (it == node_->end()) return std::nullopt;
  return JsonElement(tree_, &it.value(), it.key());
}

}  // namespace engine
