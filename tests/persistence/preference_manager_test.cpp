/*
 * Drives the preference singleton through a real preferences.json and checks both the values it
 * returns and the exact bytes it leaves behind. The manager reads the file when the instance is
 * created, so a test has to write its input before the first prefs() call, or call
 * destroy_instance() afterwards. That same call stands in for a restart, because the next prefs()
 * builds a new instance from disk. The static instance and the file are the state that the steps
 * of a test share.
 */
#include "persistence/preference_manager.h"

#include <gtest/gtest.h>

#include "support/writable_dir_test.h"

namespace {

class PreferenceManagerTest : public test_support::WritableDirTest {
 protected:
  // Asks for the instance on each call, so a test can go on using prefs() after destroy_instance()
  // without holding a reference to the old object.
  PreferenceManager& prefs() { return *PreferenceManager::get_instance(); }
};

TEST_F(PreferenceManagerTest, FirstUseWritesAllSixteenDefaultsInKeyOrder) {
  // Has to come before the first prefs() call, which creates the instance.
  EXPECT_EQ(PreferenceManager::instancePtr, nullptr);
  // Called for its side effect alone: creating the instance with no file present writes the
  // defaults.
  prefs();
  EXPECT_EQ(PreferenceManager::instancePtr, &prefs());
  // The full text is compared, which pins the two-space indent, the sorted keys, 1.0 rather than 1
  // for floats, and the absence of a final newline.
  EXPECT_EQ(read("preferences.json"),
            "{\n"
            "  \"AnimationSpeed\": 100,\n"
            "  \"CardViewEnabled\": true,\n"
            "  \"CongratulateLabelEnabled\": true,\n"
            "  \"FavoriteHardcoreMode\": 9,\n"
            "  \"FavoriteMode\": 1,\n"
            "  \"FontSizePercentage\": 100,\n"
            "  \"ForbidSameTypeSwaps\": false,\n"
            "  \"HardcoreModes\": false,\n"
            "  \"HeaderPercentage\": 20,\n"
            "  \"InfoBarEnabled\": true,\n"
            "  \"MusicMuted\": false,\n"
            "  \"MusicVolume\": 1.0,\n"
            "  \"SoundMuted\": false,\n"
            "  \"SoundPack\": 0,\n"
            "  \"SoundVolume\": 1.0,\n"
            "  \"Theme\": 0\n"
            "}");
}

TEST_F(PreferenceManagerTest, OneMemberFileStaysOneMemberUntilAKeyIsSet) {
  const std::string original = "{\"Theme\": 3}";
  write("preferences.json", original);
  EXPECT_EQ(prefs().get_preference<int>("Theme"), 3);
  EXPECT_EQ(prefs().get_preference<int>("HeaderPercentage"), 20);
  EXPECT_EQ(prefs().get_preference<bool>("CardViewEnabled"), true);
  EXPECT_EQ(prefs().get_preference<float>("MusicVolume"), 1.0f);
  // Defaults for absent keys come from memory. This check must precede the set below, which
  // rewrites the file.
  EXPECT_EQ(read("preferences.json"), original);

  prefs().set_preference<bool>("HardcoreModes", true);
  // The rewrite holds the member that was read plus the one just set, not the other fourteen
  // defaults.
  EXPECT_EQ(read("preferences.json"), "{\n  \"HardcoreModes\": true,\n  \"Theme\": 3\n}");

  PreferenceManager::destroy_instance();
  EXPECT_EQ(prefs().get_preference<bool>("HardcoreModes"), true);
  EXPECT_EQ(prefs().get_preference<int>("Theme"), 3);
}

TEST_F(PreferenceManagerTest, WrongTypesReadAsDefaultsAndStayInTheFile) {
  // Each value misses its type in a different way: text for an int, a bool for a float, a fraction
  // for an int, a number for a bool, and an integer too large for 32 bits.
  const std::string original =
      "{\"Theme\": \"three\", \"SoundVolume\": true, \"AnimationSpeed\": 1.5, "
      "\"MusicMuted\": 1, \"FontSizePercentage\": 99999999999}";
  write("preferences.json", original);
  EXPECT_EQ(prefs().get_preference<int>("Theme"), 0);
  EXPECT_EQ(prefs().get_preference<float>("SoundVolume"), 1.0f);
  // The default of 100 percent comes back as the factor 1.0, so the stored 1.5 is not mistaken for
  // a factor.
  EXPECT_EQ(prefs().get_animation_speed(), 1.0f);
  EXPECT_EQ(prefs().get_preference<bool>("MusicMuted"), false);
  EXPECT_EQ(prefs().get_font_size_percentage(), 1.0f);
  EXPECT_EQ(read("preferences.json"), original);
}

TEST_F(PreferenceManagerTest, PercentagesReadAsFactors) {
  prefs().set_preference<int>("FontSizePercentage", 150);
  prefs().set_preference<int>("AnimationSpeed", 50);
  EXPECT_FLOAT_EQ(prefs().get_font_size_percentage(), 1.5f);
  EXPECT_FLOAT_EQ(prefs().get_animation_speed(), 0.5f);
}

TEST_F(PreferenceManagerTest, SliderValuesOutsideTheirRangesReadAsTheNearestEnd) {
  const std::string original =
      "{\"FontSizePercentage\": 5000, \"HeaderPercentage\": -3, \"AnimationSpeed\": 0, "
      "\"SoundVolume\": 7.5, \"MusicVolume\": -1.0, \"Theme\": 4000}";
  write("preferences.json", original);
  // 5000 is cut to the upper end, 150, and the factor getter sees the same limited value: 150 /
  // 100 = 1.5.
  EXPECT_EQ(prefs().get_preference<int>("FontSizePercentage"), 150);
  EXPECT_FLOAT_EQ(prefs().get_font_size_percentage(), 1.5f);
  EXPECT_EQ(prefs().get_preference<int>("HeaderPercentage"), 5);
  EXPECT_EQ(prefs().get_preference<int>("AnimationSpeed"), 5);
  EXPECT_FLOAT_EQ(prefs().get_preference<float>("SoundVolume"), 1.0f);
  EXPECT_FLOAT_EQ(prefs().get_preference<float>("MusicVolume"), 0.0f);
  EXPECT_EQ(prefs().get_preference<int>("Theme"), 4000) << "no range: the theme falls back later";
  EXPECT_EQ(read("preferences.json"), original) << "reading never writes";
}

TEST_F(PreferenceManagerTest, ValuesSurviveARestart) {
  prefs().set_preference<float>("MusicVolume", 0.3f);
  prefs().set_preference<int>("Theme", 2);
  prefs().set_preference<bool>("SoundMuted", true);
  PreferenceManager::destroy_instance();
  EXPECT_FLOAT_EQ(prefs().get_preference<float>("MusicVolume"), 0.3f);
  EXPECT_EQ(prefs().get_preference<int>("Theme"), 2);
  EXPECT_EQ(prefs().get_preference<bool>("SoundMuted"), true);
  // The comma in the search text matters: a float widened to double could print as
  // 0.30000001192..., which would not match.
  EXPECT_NE(read("preferences.json").find("\"MusicVolume\": 0.3,"), std::string::npos);
}

TEST_F(PreferenceManagerTest, UnknownKeyIsAnError) {
  EXPECT_THROW(prefs().get_preference<int>("NoSuchKey"), std::invalid_argument);
}

TEST_F(PreferenceManagerTest, BrokenFilesStartFromTheDefaults) {
  // Truncations of a valid file, valid JSON of the wrong shape, and random bytes.
  const std::string valid = "{\n  \"Theme\": 4,\n  \"MusicVolume\": 0.25\n}";
  std::vector<std::string> inputs;
  // Lengths run from 0 to one short of the full text, so the closing brace is missing each time
  // and the 4 for Theme must not leak through.
  for (std::size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
  for (const char* wrong : {"[]", "[1,2,3]", "42", "\"text\"", "null", "true"})
    inputs.push_back(wrong);
  std::string noise;
  // 131 is odd, so the first 256 steps produce each byte value once, and the noise is the same on
  // every run.
  for (int i = 0; i < 300; ++i) noise.push_back(static_cast<char>((i * 131 + 7) & 0xff));
  inputs.push_back(noise);
  inputs.push_back(std::string(70, '[') + std::string(70, ']'));

  for (const std::string& input : inputs) {
    write("preferences.json", input);
    // The instance from the previous pass must go after the new file is written, so that the next
    // prefs() reads this input.
    PreferenceManager::destroy_instance();
    EXPECT_EQ(prefs().get_preference<int>("Theme"), 0) << input;
    EXPECT_FLOAT_EQ(prefs().get_preference<float>("SoundVolume"), 1.0f);
    // A broken start must still leave a manager that accepts and returns new values.
    prefs().set_preference<int>("SoundPack", 1);
    EXPECT_EQ(prefs().get_preference<int>("SoundPack"), 1);
  }
}

}  // namespace
