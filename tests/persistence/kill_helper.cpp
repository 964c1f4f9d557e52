// Saves every kind of player file in a loop until it is killed. Round N writes N into each file,
// always in the same order, so a checker can tell a complete file of round N from a torn one.
//   persistence_kill_helper DIR FIRST_ROUND

#include <cstdlib>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "persistence/json_wrapper.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "progress/store_manager.h"

namespace {

SaveGame game_of_round(int round) {
  SaveGame game;
  // Odd rounds are Championship games, whose boards go to disk scrambled.
  game.data.level_data.mode = round % 2 == 1 ? 2 : 1;
  game.data.level_data.time_left = 5.0f;
  game.data.score_save.score = static_cast<uint64_t>(round);
  game.data.random_state = round;
  game.field.columns = 6 + round % 5;
  game.field.visible_rows = 9;
  game.field.grid_rows = 18;
  for (int i = 0; i < game.field.columns * game.field.grid_rows; ++i) {
    game.field.board.push_back(static_cast<char>('a' + (round + i) % 9));
  }
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (!engine::FileUtils::getInstance().setWritablePath(argv[1])) return 2;
  int round = std::atoi(argv[2]);
  JsonWrapper achievements(engine::FileUtils::getInstance().getWritablePath() +
                           "achievements.json");
  achievements.update_json(json());
  for (int rounds = 0; rounds < 1000000; ++rounds, ++round) {
    SaveManager::save_game(game_of_round(round));
    PreferenceManager::get_instance()->set_preference<int>("AnimationSpeed", round);
    StoreManager* store = StoreManager::get_instance();
    store->add_currency(round - store->get_currency());
    achievements.set_or_add_value("round", round);
    engine::KeyValueStore::getInstance().setIntegerForKey("round", round);
    engine::KeyValueStore::getInstance().flush();
  }
  return 0;
}
