/*
 * Pins down how JSON documents are parsed, converted and kept on disk. The parse and convert tests
 * work on text and values alone. The file tests follow a wrapper from its path through
 * update_json(), which takes a valid file as it is or writes the given defaults, to later changes
 * that reach the file at once. They compare exact file text, so indentation, key order and number
 * format are part of what is checked.
 */
#include "persistence/json_wrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/file_utils.h"
#include "support/writable_dir_test.h"

namespace {

// Builds valid JSON, arrays inside arrays, so a refusal can only come from the depth limit.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonWrapperParse, RefusesHugeOrDeepDocuments) {
  struct Case {
    std::string text;
    bool accepted;
  };
  const std::string big_string = "\"" + std::string(JsonWrapper::kMaxBytes, 'x') + "\"";
  // The limit is 64 levels and an object counts as one: {"a": } around 63 arrays is just accepted,
  // around 64 it is refused. In the case with the escaped quote, that quote does not end the
  // string, so the brackets after it are still text. The text null is accepted, since a null
  // document is a result and not a failure.
  const Case cases[] = {
      {nested(64), true},
      {nested(65), false},
      {"{\"a\":" + nested(63) + "}", true},
      {"{\"a\":" + nested(64) + "}", false},
      // Brackets inside strings are text, not nesting.
      {"\"" + std::string(100, '[') + "\"", true},
      {"[\"\\\"[[[\"]", true},
      {big_string, false},
      {"{\"a\":1", false},
      {"", false},
      {"null", true},
  };
  for (const Case& c : cases) {
    // Only the start is printed, because one case is longer than kMaxBytes.
    EXPECT_EQ(JsonWrapper::parse(c.text).has_value(), c.accepted) << c.text.substr(0, 80);
  }
}

TEST(JsonWrapperConvert, ConvertsOnlyMatchingTypesInRange) {
  EXPECT_EQ(json_to<int>(json(42)), 42);
  EXPECT_EQ(json_to<int>(json(-7)), -7);
  EXPECT_FALSE(json_to<int>(json(1.5)).has_value());
  // 2 to the power of 40 does not fit an int but does fit int64_t. One step further, 2 to the
  // power of 63 is one more than the largest int64_t, and 1e300 is beyond the largest float; such
  // values give no result instead of a wrapped or infinite one.
  EXPECT_FALSE(json_to<int>(json(int64_t{1} << 40)).has_value());
  EXPECT_FALSE(json_to<int>(json(true)).has_value());
  EXPECT_FALSE(json_to<int>(json("3")).has_value());
  EXPECT_EQ(json_to<int64_t>(json(int64_t{1} << 40)), int64_t{1} << 40);
  EXPECT_FALSE(json_to<int64_t>(json(uint64_t{1} << 63)).has_value());
  // Whole numbers may become floats, but a fraction never becomes an int, and true and 1 do not
  // stand for each other.
  EXPECT_EQ(json_to<float>(json(1)), 1.0f);
  EXPECT_EQ(json_to<float>(json(0.5)), 0.5f);
  EXPECT_FALSE(json_to<float>(json(1e300)).has_value());
  EXPECT_FALSE(json_to<bool>(json(1)).has_value());
  EXPECT_EQ(json_to<bool>(json(false)), false);
  EXPECT_EQ(json_to<std::string>(json("x")), "x");
  EXPECT_FALSE(json_to<std::string>(json(nullptr)).has_value());
}

class JsonWrapperFile : public test_support::WritableDirTest {};

TEST_F(JsonWrapperFile, MissingOrBrokenFileBecomesDefaultsAtOnce) {
  const json defaults = {{"b", 2}, {"a", true}};
  // The null entry means no file and must come first, because each round leaves doc.json behind.
  // The cast gives the list one common element type.
  for (const char* content :
       {static_cast<const char*>(nullptr), "not json", "{\"a\":", "\xff\xfe"}) {
    if (content) write("doc.json", content);
    JsonWrapper wrapper(path("doc.json"));
    wrapper.update_json(defaults);
    EXPECT_EQ(wrapper.get_document(), defaults);
    // Keys come out sorted, whatever order the defaults were written in.
    EXPECT_EQ(read("doc.json"), "{\n  \"a\": true,\n  \"b\": 2\n}");
  }
}

// A broken file gives way to the defaults but is kept beside them, the newest broken copy only,
// and reported once; a missing file is no damage.
TEST_F(JsonWrapperFile, ABrokenFileIsKeptAsDamagedNewestOnlyAndReportedOnce) {
  auto& files = engine::FileUtils::getInstance();
  // Taking the list also empties it. The FileUtils instance is shared, so reports left by earlier
  // tests are thrown away first.
  files.takeDamagedFiles();
  JsonWrapper missing(path("new.json"));
  missing.update_json(json::object());
  EXPECT_TRUE(files.takeDamagedFiles().empty());
  for (const char* content : {"{\"coins\": 20", "second break"}) {
    write("doc.json", content);
    JsonWrapper wrapper(path("doc.json"));
    wrapper.update_json(json::object());
    EXPECT_EQ(read("doc.json"), "{}");
    // In the second round this file already holds the first broken text and must be replaced by
    // the newer one.
    EXPECT_EQ(read("doc.json.damaged"), content);
    const auto reported = files.takeDamagedFiles();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].path, path("doc.json"));
    EXPECT_EQ(reported[0].reason, "not valid JSON");
  }
  EXPECT_TRUE(files.takeDamagedFiles().empty());
}

TEST_F(JsonWrapperFile, ValidFileIsUsedUnchanged) {
  write("doc.json", "{\"z\":1}");
  JsonWrapper wrapper(path("doc.json"));
  wrapper.update_json(json{{"a", 1}});
  EXPECT_EQ(wrapper.get_document(), (json{{"z", 1}}));
  // The compact text shows the file was not rewritten, and the missing "a" shows that defaults are
  // not merged into a valid document.
  EXPECT_EQ(read("doc.json"), "{\"z\":1}");
}

TEST_F(JsonWrapperFile, SetJsonReplacesOnlyWhenTheTextParses) {
  JsonWrapper wrapper(path("doc.json"));
  wrapper.update_json(json{{"a", 1}});
  EXPECT_FALSE(wrapper.set_json("{broken"));
  // Well-formed but too deep, so set_json keeps to the same limit as parse.
  EXPECT_FALSE(wrapper.set_json(nested(100)));
  EXPECT_EQ(wrapper.get_document(), (json{{"a", 1}}));
  EXPECT_EQ(read("doc.json"), "{\n  \"a\": 1\n}");
  EXPECT_TRUE(wrapper.set_json("{\"b\":[1,2]}"));
  EXPECT_EQ(read("doc.json"), "{\n  \"b\": [\n    1,\n    2\n  ]\n}");
}

TEST_F(JsonWrapperFile, SettingTurnsANonObjectDocumentIntoAnObject) {
  for (const json& start : {json(), json::array({1, 2}), json(5)}) {
    JsonWrapper wrapper(path("doc.json"));
    wrapper.update_json(start);
    wrapper.set_or_add_value("k", true);
    EXPECT_EQ(wrapper.get_document(), (json{{"k", true}}));
    EXPECT_EQ(wrapper.get_value<bool>("k"), true);
    // get_value throws both for a value of another type and for a missing key.
    EXPECT_THROW(wrapper.get_value<int>("k"), std::runtime_error);
    EXPECT_THROW(wrapper.get_value<bool>("missing"), std::runtime_error);
  }
}

TEST_F(JsonWrapperFile, KeysWithControlAndZeroBytesSurviveTheFile) {
  // The literal is split because "\x1fA" would be read as one escape, A being a hex digit. The
  // length 4 is given because the key contains a zero byte, where a plain C string would end.
  const std::string key(
      "\x01\x00\x1f"
      "A",
      4);
  {
    JsonWrapper wrapper(path("doc.json"));
    wrapper.update_json(json());
    wrapper.set_or_add_value(key, true);
  }
  EXPECT_NE(read("doc.json").find("\\u0000"), std::string::npos);
  JsonWrapper reread(path("doc.json"));
  // The file exists and is valid, so the null default is ignored and the key is read back from
  // disk.
  reread.update_json(json());
  EXPECT_EQ(reread.find_value<bool>(key), true);
}

TEST_F(JsonWrapperFile, FloatsAreWrittenInTheirShortestForm) {
  JsonWrapper wrapper(path("doc.json"));
  wrapper.update_json(json::object());
  // Widened to double, 0.7f is about 0.699999988, and those digits must not reach the file. A
  // whole float keeps its ".0".
  wrapper.set_or_add_value<float>("v", 0.7f);
  wrapper.set_or_add_value<float>("w", 1.0f);
  EXPECT_EQ(read("doc.json"), "{\n  \"v\": 0.7,\n  \"w\": 1.0\n}");
}

}  // namespace
