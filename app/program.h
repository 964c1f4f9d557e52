#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame_host.h"
#include "options.h"

struct SDL_Window;
class SdlEventTranslator;
class TouchMapper;
class Navigator;
struct Replay;
struct AppEvent;
namespace engine {
class Application;
class Renderer;
class SdlRenderer;
}  // namespace engine

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the machine refused something (window, screenshot)
constexpr int kExitUsage = 2;    // bad options, a bad script or an unusable data folder

// One run of the desktop program: sets up files, clock, sound, window (or none) and the first
// scene, plays frames for the player or a script, and shuts down the way a phone would.
class Program final : public FrameHost {
 public:
  explicit Program(Options options);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  int run();

  bool step() override;
  void enterBackground() override;
  void enterForeground() override;
  bool screenshot(const std::string& path) override;
  void windowToDesign(float& x, float& y) const override;
  void designToWindow(float& x, float& y) const override;
  Navigator& navigator() override { return *navigator_; }

 private:
  int start();
  int loadReplay();
  int finishRecording();
  nlohmann::json endState() const;
  int preparePaths();
  int openDisplay();
  void setWindowIcon();
  void fitToWindow();
  void toggleFullscreen();
  void restoreWindowSize();
  void saveWindowSize();
  int launch();
  int play();
  bool runScript(int& status);
  void pumpEvents();
  void handle(const AppEvent& event);
  void pace();
  void traceStartup();
  void shutdown();

  Options options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::SdlRenderer* windowRenderer_ = nullptr;  // renderer_ when there is a window
  int windowedWidth_ = 0;  // the window's size out of fullscreen, kept for the next start
  int windowedHeight_ = 0;
  std::unique_ptr<TouchMapper> touches_;
  std::unique_ptr<SdlEventTranslator> events_;
  std::unique_ptr<engine::Application> application_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<Replay> recording_;  // --record: filled as the game runs
  std::unique_ptr<Replay> replay_;     // --replay: what is played back
  size_t nextInput_ = 0;
  long long frame_ = 0;      // frames run so far
  std::string tempDataDir_;  // the replay's own data folder, removed at the end
  std::vector<void*> pads_;  // the open game controllers
  bool sdlStarted_ = false;
  bool launched_ = false;
  bool traceStartup_ = false;
  bool tracedFirstFrame_ = false;
  bool tracedMenu_ = false;
  bool background_ = false;
  bool quit_ = false;
  std::uint64_t nextFrameAt_ = 0;
};
