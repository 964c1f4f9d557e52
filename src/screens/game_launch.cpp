#include "screens/game_launch.h"

#include <cstdint>
#include <limits>

#include "engine/director/director.h"
#include "flow/scene_manager.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "progress/store_manager.h"
#include "ui_kit/my_layer.h"

namespace {

// The frame of the last start, with the director it counted in (a new director counts from 0).
struct Frame {
  const engine::Director* director = nullptr;
  std::uint64_t number = std::numeric_limits<std::uint64_t>::max();
  bool operator==(const Frame&) const = default;
};
Frame launch_frame;

Frame this_frame() {
  const engine::Director* director = engine::Director::getInstance();
  return {director, director->getTotalFrames()};
}

}  // namespace

bool GameLaunch::available(int mode) {
  if (mode == 8) return static_cast<bool>(ScreenFactories::custom_preparation);
  // Only asks whether the mode has a level class: building one would already start its music.
  Level* level = LevelFactory::get_level_from_table(mode, LevelData(), LevelBools());
  if (level == nullptr) return false;
  level->release();
  return true;
}

bool GameLaunch::can_launch(int mode) { return !(launch_frame == this_frame()) && available(mode); }

bool GameLaunch::start(int mode) {
  launch_frame = this_frame();
  bool started = false;
  if (mode == 8) {
    MyLayer* setup = ScreenFactories::custom_preparation(false);
    if (setup != nullptr) {
      SceneManager::change_scene(setup);
      started = true;
    }
  } else {
    started = SceneManager::level_scene(mode, LevelData(), LevelBools());
  }
  if (!started) launch_frame = Frame();
  return started;
}

bool GameLaunch::launch(int mode) { return can_launch(mode) && start(mode); }

bool GameLaunch::launch_paid(int mode, int price) {
  if (!can_launch(mode)) return false;
  if (!StoreManager::get_instance()->remove_currency(price)) return false;
  return launch_bought(mode, price);
}

bool GameLaunch::launch_bought(int mode, int price) {
  if (start(mode)) return true;
  // The level could not be built: the player keeps the coins.
  StoreManager::get_instance()->add_currency(price);
  return false;
}
