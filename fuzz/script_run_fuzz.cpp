// Scripts carried out, not only read: the driver runs each script on the headless game, from a
// game of one of the modes or from the loading screen and menus, the way `--script` runs it.
// Every command a script may hold (touches, swaps, taps, keys, back, background and foreground,
// dumps) must leave a game the dump can still describe. Dumps and screenshots go to the fuzz
// folder whatever file the script names, and a run stops after a bounded number of frames.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop_application.h"
#include "dump_writer.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/clock.h"
#include "frame_host.h"
#include "fuzz_folder.h"
#include "navigator.h"
#include "persistence/save_manager.h"
#include "screens/game_start.h"
#include "screens/loading.h"
#include "script.h"
#include "script_driver.h"
#include "support/headless_game.h"

namespace {

constexpr long long kFrameBudget = 900;  // 15 s of game time per script

class FuzzHost final : public FrameHost {
 public:
  explicit FuzzHost(engine::Application& application) : application_(application) {}
  bool step() override {
    if (++frames_ > kFrameBudget) return false;
    navigator_.update();
    auto* director = engine::Director::getInstance();
    if (director->isAnimating()) {
      director->mainLoop(test_support::kFrame);
    } else {
      engine::Clock::advance(test_support::kFrame);
    }
    return true;
  }
  void enterBackground() override {
    if (background_) return;
    background_ = true;
    application_.applicationDidEnterBackground();
  }
  void enterForeground() override {
    if (!background_) return;
    background_ = false;
    application_.applicationWillEnterForeground();
  }
  bool screenshot(const std::string&) override { return true; }
  // The headless window is the phone's design size, so points need no conversion.
  void windowToDesign(float&, float&) const override {}
  void designToWindow(float&, float&) const override {}
  Navigator& navigator() override { return navigator_; }
  void reset() { frames_ = 0; }

 private:
  engine::Application& application_;
  Navigator navigator_;
  long long frames_ = 0;
  bool background_ = false;
};

struct Game {
  test_support::HeadlessGame files{"tumbrix-fuzz-script"};
  DesktopApplication application{Loading::create_scene};
  FuzzHost host{application};
  Game() {
    if (!application.applicationDidFinishLaunching()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = new Game();
  Script script = parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.ok()) return 0;
  const std::string dump = fuzz_folder() / "dump.json";
  for (ScriptCommand& command : script.commands) {
    if (command.kind == ScriptCommand::Kind::Dump ||
        command.kind == ScriptCommand::Kind::Screenshot) {
      command.text = dump;
    }
  }
  // Where the script starts: a game of one of the modes (0-10), or the loading screen.
  const int start = static_cast<int>(size % 12);
  SaveManager::delete_file();
  engine::Scene* scene = start <= 10 ? create_mode_scene(start) : nullptr;
  auto* director = engine::Director::getInstance();
  director->replaceScene(scene ? scene : Loading::create_scene());
  game->host.reset();
  game->host.step();

  ScriptDriver driver(game->host);
  const ScriptDriver::Result result = driver.run(script);
  if (result == ScriptDriver::Result::Failed && driver.error().rfind("line ", 0) != 0) std::abort();
  const nlohmann::ordered_json state = dumpRunningScreen();
  if (!state.is_object() || !state["screen"].is_string()) std::abort();
  game->host.enterForeground();
  director->replaceScene(engine::Scene::create());
  game->host.reset();
  game->host.step();
  game->host.step();
  return 0;
}
