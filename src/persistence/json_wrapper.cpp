/*
 * Keeps a JSON document in memory and its file in step, and converts JSON values to C++ types
 * without silent loss of range. Text from outside goes through parse(), which applies the size and
 * depth limits, before it can replace the document. Changes by key pass through store(), which
 * edits the document and rewrites the file.
 */
#include "persistence/json_wrapper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/platform/file_utils.h"
#include "engine/platform/json_reader.h"

namespace {

template <typename Int>
std::optional<Int> integer_from(const json& value) {
  // Unsigned goes first because the library also counts unsigned values as integers, and one above
  // the int64_t maximum would turn negative in the second branch. For int, 3000000000 gives
  // nothing; so does 1.0, which is stored as a floating-point number.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
      return std::nullopt;
    }
    return static_cast<Int>(v);
  }
  return std::nullopt;
}

}  // namespace

template <>
std::optional<bool> json_to<bool>(const json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

template <>
std::optional<int> json_to<int>(const json& value) {
  return integer_from<int>(value);
}

template <>
std::optional<int64_t> json_to<int64_t>(const json& value) {
  return integer_from<int64_t>(value);
}

template <>
std::optional<float> json_to<float>(const json& value) {
  // Whole numbers are accepted too, so a volume stored as 1 reads as 1.0. A value such as 1e39 is
  // beyond the float range and gives nothing.
  if (!value.is_number()) return std::nullopt;
  double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

template <>
std::optional<std::string> json_to<std::string>(const json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

JsonWrapper::JsonWrapper(std::string path) : path_(std::move(path)) {}

// The engine's reader holds the same limits every JSON file of the game is read with.
static_assert(JsonWrapper::kMaxBytes == engine::kMaxJsonBytes);
static_assert(JsonWrapper::kMaxDepth == engine::kMaxJsonDepth);

std::optional<json> JsonWrapper::parse(std::string_view text) {
  return engine::parseJsonLimited(text);
}

void JsonWrapper::update_json(const json& defaults) {
  auto& files = engine::FileUtils::getInstance();
  // Check the size before reading, so a huge file is never pulled into memory.
  long long size = files.getFileSize(path_);
  if (size > static_cast<long long>(kMaxBytes)) {
    files.keepDamagedFile(path_, "larger than 1 MB");
  } else if (size >= 0) {
    auto text = files.getStringFromFile(path_);
    auto parsed = text ? parse(*text) : std::nullopt;
    if (parsed) {
      document_ = std::move(*parsed);
      return;
    }
    // The damaged file has to be put aside before update_file() below writes the defaults to the
    // same path.
    files.keepDamagedFile(path_, text ? "not valid JSON" : "unreadable");
  }
  document_ = defaults;
  update_file();
}

bool JsonWrapper::update_file() const {
  std::string text;
  try {
    text = document_.dump(2);
  } catch (const json::exception&) {
    return false;  // text that is not UTF-8 cannot be written as JSON
  }
  return engine::FileUtils::getInstance().writeStringToFile(text, path_);
}

bool JsonWrapper::set_json(std::string_view text) {
  // Parsed into a local first, so a rejected text leaves both the document and the file alone.
  auto parsed = parse(text);
  if (!parsed) return false;
  document_ = std::move(*parsed);
  return update_file();
}

void JsonWrapper::store(const std::string& key, json value) {
  // Indexing by key throws on an array or a plain value, so such a document is replaced by an
  // empty object and its content is dropped.
  if (!document_.is_object()) document_ = json::object();
  document_[key] = std::move(value);
  update_file();
}

template <>
void JsonWrapper::set_or_add_value<float>(const std::string& key, const float& value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Widening 0.7f directly gives about 0.69999999, which would show up in the file. Printing the
  // float in its shortest form and reading that back as a double gives 0.7 instead. Values that
  // are not finite skip the detour.
  double shortest = static_cast<double>(value);
  if (error == std::errc() && std::isfinite(value)) {
    std::from_chars(buffer, end, shortest);
  }
  store(key, json(shortest));
}
