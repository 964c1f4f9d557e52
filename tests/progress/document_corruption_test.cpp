// Every file the player owns, damaged in every way we can think of: the game must start with the
// documented defaults, and the valid original must still read back.

#include <gtest/gtest.h>

#include <random>

#include "persistence/preference_manager.h"
#include "persistence/scrambling.h"
#include "progress/user_manager.h"
#include "progress_test.h"

namespace {

// Pairs a file with two checks on the state read from it. The checks are plain function pointers
// that fetch the manager when called, so they see the instance created after a restart and not an
// old one.
struct Document {
  const char* file;
  std::string valid;  // holds values that differ from the defaults
  bool (*holds_valid_values)();
  bool (*holds_defaults)();
};

std::vector<Document> documents() {
  return {
      {"preferences.json", R"({"Theme": 3, "MusicVolume": 0.5, "CardViewEnabled": false})",
       [] {
         auto* p = PreferenceManager::get_instance();
         // All three values must differ from the defaults below, or the two checks could both hold
         // at once.
         return p->get_preference<int>("Theme") == 3 &&
                p->get_preference<float>("MusicVolume") == 0.5f &&
                !p->get_preference<bool>("CardViewEnabled");
       },
       [] {
         auto* p = PreferenceManager::get_instance();
         return p->get_preference<int>("Theme") == 0 &&
                p->get_preference<float>("MusicVolume") == 1.0f &&
                p->get_preference<bool>("CardViewEnabled");
       }},
      {"storeData.json",
       json{{"Currency", get_encoded_string("1234")}, {"MODE_5", true}, {"THEME_1", true}}.dump(),
       [] {
         auto* s = StoreManager::get_instance();
         return s->get_currency() == 1234 && s->check_mode(5) && s->check_theme(1);
       },
       [] {
         auto* s = StoreManager::get_instance();
         return s->get_currency() == 0 && !s->check_mode(5) && !s->check_theme(1);
       }},
      {"achievements.json",
       json{{get_encoded_string("Rookie"), true}, {get_encoded_string("Close"), true}}.dump(),
       [] {
         auto* a = AchievementManager::get_instance();
         return a->find("Rookie")->unlocked && a->find("Close")->unlocked;
       },
       [] {
         // One unlocked entry anywhere in the table is enough to fail, not just the two named in
         // the valid file.
         for (auto& [id, achievement] : AchievementManager::get_instance()->get_achievements()) {
           if (achievement.unlocked) return false;
         }
         return true;
       }},
      {"keyValueStore.json",
       json{{"level", 7}, {"startingSwaps", 12}, {"1highScore", "5000000000"}}.dump(),
       [] {
         // The high score of 5000000000 does not fit 32 bits. It is stored as text and has to come
         // back whole.
         return UserManager::get_level() == 7 && UserManager::get_starting_swaps() == 12 &&
                UserManager::get_high_score(1) == 5000000000ULL;
       },
       [] {
         return UserManager::get_level() == 1 && UserManager::get_starting_swaps() == 10 &&
                UserManager::get_high_score(1) == 0;
       }},
  };
}

// Builds the damage from one valid text: prefixes, random bytes, wrong types, extreme nesting and
// excessive size. The oversized one stays valid JSON, because the closing brace is moved behind a
// long extra entry.
std::vector<std::string> damaged_versions(const std::string& valid) {
  std::vector<std::string> out;
  for (std::size_t n = 0; n < valid.size(); ++n) out.push_back(valid.substr(0, n));
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(99);
  for (int i = 0; i < 40; ++i) {
    // Lengths run from 0 to 199, and the bytes may include zeros and invalid UTF-8.
    std::string noise(random() % 200, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    out.push_back(noise);
  }
  // These go to all four files, so a file also meets objects whose keys belong to another one.
  for (const char* wrong_types :
       {"[]", "[1, 2]", "0", "-1e999", "\"text\"", "true",
        R"({"Theme": "3", "MusicVolume": "loud", "CardViewEnabled": 0})",
        R"({"Currency": 1234, "MODE_5": "yes", "THEME_1": 1})",
        R"({"level": "7", "startingSwaps": 12.5, "1highScore": 5000000000})"}) {
    out.push_back(wrong_types);
  }
  // The brackets balance, so depth is the difficulty: code that recursed once per level would need
  // 100000 stack frames.
  out.push_back(std::string(100000, '[') + std::string(100000, ']'));
  // A valid document that is too large to be trusted.
  out.push_back(valid.substr(0, valid.size() - 1) + ", \"filler\": \"" + std::string(1100000, 'x') +
                "\"}");
  return out;
}

using DocumentCorruptionTest = ProgressTest;

TEST_F(DocumentCorruptionTest, DamagedFilesStartFromTheDefaults) {
  for (const Document& document : documents()) {
    for (const std::string& damaged : damaged_versions(document.valid)) {
      write(document.file, damaged);
      // The managers keep their state in memory, so without a restart the damaged file would not
      // be read.
      restart();
      EXPECT_TRUE(document.holds_defaults()) << document.file << " from " << damaged.substr(0, 60)
                                             << " (" << damaged.size() << " bytes)";
    }
    // Reading the original back shows that the defaults above came from the damage and that no
    // damaged round has a lasting effect.
    write(document.file, document.valid);
    restart();
    EXPECT_TRUE(document.holds_valid_values()) << document.file;
  }
}

}  // namespace
