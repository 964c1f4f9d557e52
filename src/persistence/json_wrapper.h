#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using json = nlohmann::json;

// One JSON document bound to one file in the writable directory. Every change rewrites the whole
// file, so the file always matches the document after the last change. Members are kept in
// ascending key order, which is also the order the file lists them in.
class JsonWrapper {
 public:
  // Documents above this size, or nested deeper than kMaxDepth, count as broken: deep nesting can
  // crash the JSON library when the document is copied or dumped.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  JsonWrapper() = default;
  explicit JsonWrapper(std::string path);

  // Parses a document under the size and depth limits; nothing on any failure.
  static std::optional<json> parse(std::string_view text);

  // Loads the file; a missing, unreadable or broken file is replaced by the defaults at once (a
  // broken one is kept beside it, see FileUtils::keepDamagedFile).
  void update_json(const json& defaults);
  // Writes the document indented by 2 spaces, replacing the file atomically; false on failure.
  bool update_file() const;
  // Replaces the document with the parsed text and writes it; a text that does not parse changes
  // nothing and writes nothing.
  bool set_json(std::string_view text);

  // The member converted to T (bool, int, int64_t, float, std::string); throws a text message
  // when it is missing or of another type.
  template <typename T>
  T get_value(const std::string& key) const;
  // Non-throwing form of get_value.
  template <typename T>
  std::optional<T> find_value(const std::string& key) const;

  // Sets the member (creating it) and rewrites the file; a document that is not an object (null
  // for a new store, or a damaged file) becomes one first.
  template <typename T>
  void set_or_add_value(const std::string& key, const T& value);

  const std::string& get_path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }
  const json& get_document() const { return document_; }
  json& get_document() { return document_; }

 private:
  void store(const std::string& key, json value);

  std::string path_;
  json document_;
};

// Strict conversions shared by every reader of stored JSON: a value converts only when its JSON
// type matches and it fits the target without loss of range.
template <typename T>
std::optional<T> json_to(const json& value);
template <>
std::optional<bool> json_to<bool>(const json& value);
template <>
std::optional<int> json_to<int>(const json& value);
template <>
std::optional<int64_t> json_to<int64_t>(const json& value);
template <>
std::optional<float> json_to<float>(const json& value);
template <>
std::optional<std::string> json_to<std::string>(const json& value);

template <typename T>
std::optional<T> JsonWrapper::find_value(const std::string& key) const {
  if (!document_.is_object()) return std::nullopt;
  auto it = document_.find(key);
  if (it == document_.end()) return std::nullopt;
  return json_to<T>(*it);
}

template <typename T>
T JsonWrapper::get_value(const std::string& key) const {
  std::optional<T> value = find_value<T>(key);
  if (!value) throw std::runtime_error("missing or mistyped value: " + key);
  return *value;
}

template <typename T>
void JsonWrapper::set_or_add_value(const std::string& key, const T& value) {
  store(key, json(value));
}

// Floats are stored through their shortest decimal form, so 0.7f is written as 0.7.
template <>
void JsonWrapper::set_or_add_value<float>(const std::string& key, const float& value);
