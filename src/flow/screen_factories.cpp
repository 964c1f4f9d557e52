/*
 * Defines the screen factories, which stay empty until they are assigned, and a reset that empties
 * them again, so code that tests a factory before calling it finds it unset.
 */
#include "flow/screen_factories.h"

std::function<engine::Node*()> ScreenFactories::loading;
std::function<MyLayer*()> ScreenFactories::main_menu;
std::function<MyLayer*(int, const Score&)> ScreenFactories::game_over;
std::function<MyLayer*()> ScreenFactories::store;
std::function<MyLayer*()> ScreenFactories::mode_select;
std::function<MyLayer*()> ScreenFactories::options;
std::function<MyLayer*()> ScreenFactories::statistics;
std::function<MyLayer*()> ScreenFactories::about;
std::function<MyLayer*()> ScreenFactories::google_play;
std::function<MyLayer*(bool)> ScreenFactories::custom_preparation;

// A factory added above needs its line here too, or it would survive a reset.
void ScreenFactories::reset() {
  loading = nullptr;
  main_menu = nullptr;
  game_over = nullptr;
  store = nullptr;
  mode_select = nullptr;
  options = nullptr;
  statistics = nullptr;
  about = nullptr;
  google_play = nullptr;
  custom_preparation = nullptr;
}
