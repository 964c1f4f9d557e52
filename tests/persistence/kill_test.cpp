// A process that saves in a loop is killed at random moments; after every kill each file must
// load and hold the content of a complete round: the last one begun or the one before it.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "persistence/json_wrapper.h"
#include "persistence/save_manager.h"
#include "persistence/scrambling.h"
#include "support/writable_dir_test.h"

extern char** environ;

namespace {

class KillTest : public test_support::WritableDirTest {
 protected:
  // The round a JSON file was written in; fails the test for a torn or unreadable file.
  int json_round(const std::string& name, const std::string& key) {
    const std::string text = read(name);
    auto document = JsonWrapper::parse(text);
    EXPECT_TRUE(document.has_value()) << name << " does not parse: " << text;
    if (!document) return -1;
    auto value = document->is_object() && document->contains(key) ? json_to<int>((*document)[key])
                                                                  : std::nullopt;
    EXPECT_TRUE(value.has_value()) << name << " lacks " << key << ": " << text;
    return value.value_or(-1);
  }

  int currency_round() {
    auto document = JsonWrapper::parse(read("storeData.json"));
    EXPECT_TRUE(document && document->contains("Currency"));
    if (!document || !document->contains("Currency")) return -1;
    return std::stoi(get_decoded_string((*document)["Currency"].get<std::string>()));
  }

  int save_round() {
    try {
      SaveGame game = SaveManager::load();
      EXPECT_TRUE(SaveManager::check_save(game));
      const int round = static_cast<int>(game.data.score_save.score);
      EXPECT_EQ(game.field.board[0], static_cast<char>('a' + round % 9));
      EXPECT_EQ(game.field.columns, 6 + round % 5);
      return round;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "saved game: " << e.what();
      return -1;
    }
  }

  pid_t spawn_helper(int first_round) {
    const std::string round = std::to_string(first_round);
    char* args[] = {const_cast<char*>(TUMBRIX_KILL_HELPER), dir_.data(),
                    const_cast<char*>(round.c_str()), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, TUMBRIX_KILL_HELPER, nullptr, nullptr, args, environ), 0);
    return pid;
  }
};

TEST_F(KillTest, EveryFileHoldsTheOldOrTheNewRoundAfterSigkill) {
  std::mt19937 random(20261223);
  const char* files[] = {"saveGame.bin", "preferences.json", "storeData.json", "achievements.json",
                         "keyValueStore.json"};
  // The key-value store is written last in a round; once it names a round, every file has one.
  auto first_round_done = [&] {
    auto document = JsonWrapper::parse(read("keyValueStore.json"));
    return document && document->is_object() && document->contains("round");
  };
  auto stop = [](pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
  };

  // Time the start-up and first round, so the kills below land before, inside and after rounds
  // whatever the speed of the machine or of a sanitizer build.
  const auto started = std::chrono::steady_clock::now();
  const pid_t first = spawn_helper(1);
  ASSERT_GT(first, 0);
  while (!first_round_done()) {
    ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const auto first_round_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
  ASSERT_TRUE(stop(first));
  std::uniform_int_distribution<long long> delay_us(first_round_us / 2, first_round_us * 3 / 2);

  int kills = 1;
  int previous[5] = {save_round(), json_round("preferences.json", "AnimationSpeed"),
                     currency_round(), json_round("achievements.json", "round"),
                     json_round("keyValueStore.json", "round")};
  int completed_rounds = 0;
  while (kills < 220) {
    const int first_round = previous[0] + 1;
    const pid_t pid = spawn_helper(first_round);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(stop(pid)) << "the helper ended by itself";
    ++kills;

    const int rounds[] = {save_round(), json_round("preferences.json", "AnimationSpeed"),
                          currency_round(), json_round("achievements.json", "round"),
                          json_round("keyValueStore.json", "round")};
    // A file holds its old content or that of a round this run wrote. Rounds write the files
    // in this order, so counting the old content as the round before this run, the rounds
    // found never rise along the list and span at most two.
    int effective[5];
    for (int i = 0; i < 5; ++i) {
      const bool old_content = rounds[i] == previous[i];
      EXPECT_TRUE(old_content || rounds[i] >= first_round)
          << files[i] << " holds round " << rounds[i] << ", neither its old " << previous[i]
          << " nor one of this run (from " << first_round << "), kill " << kills;
      effective[i] = old_content ? first_round - 1 : rounds[i];
      if (i > 0) {
        EXPECT_LE(effective[i], effective[i - 1]) << files[i] << ", kill " << kills;
      }
    }
    EXPECT_LE(effective[0] - effective[4], 1) << "kill " << kills;
    if (HasFailure()) return;
    completed_rounds += rounds[4] - previous[4];
    std::copy(std::begin(rounds), std::end(rounds), previous);
  }
  EXPECT_GT(completed_rounds, 10) << "the helper hardly ever finished a round";
  std::cout << kills << " kills, " << completed_rounds << " rounds completed, first round after "
            << first_round_us << " us\n";
  // The next start clears what interrupted saves left behind.
  ASSERT_TRUE(engine::FileUtils::getInstance().setWritablePath(dir_));
  ASSERT_EQ(engine::FileUtils::getInstance().lockWritablePath(),
            engine::FileUtils::FolderLock::Taken);
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_FALSE(engine::FileUtils::isTempFileName(entry.path().filename().string()))
        << entry.path();
  }
}

}  // namespace
