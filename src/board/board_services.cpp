#include "board/board_services.h"

#include "engine/platform/clock.h"

namespace {

// Base names of the block pictures, used until the themes supply their own.
std::string default_block_sprite(int type) {
  if (type == 0) return "shapeNULL.png";
  if (type >= 'a' && type <= 'i') return "shape" + std::to_string(type - 'a' + 1) + ".png";
  if (type >= '1' && type <= '4')
    return "special" + std::string(1, static_cast<char>(type)) + ".png";
  if (type == '5' || type == '6') return "special_bonus.png";
  return "";
}

BoardServices manager_services() {
  BoardServices services;
  services.block_sprite = default_block_sprite;
  services.sprite = [](const std::string& key) {
    return key == "playingFieldBG" ? std::string("playing_field_bg.png") : std::string();
  };
  services.play_sound = [](const std::string&) {};
  services.forbid_same_type_swaps = [] { return false; };
  services.unlock_achievement = [](const std::string&) {};
  return services;
}

}  // namespace

BoardServices& BoardServices::get() {
  static BoardServices services = manager_services();
  return services;
}

void BoardServices::reset() { get() = manager_services(); }

int64_t BoardServices::now_milliseconds() {
  return engine::Clock::nowNanoseconds() / 1000000LL;
}
