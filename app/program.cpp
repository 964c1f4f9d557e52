#include "program.h"

#include <SDL.h>

#include <cstdio>

#include "data_paths.h"
#include "desktop_application.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "platform/google_play_manager.h"
#include "platform/local_google_play_host.h"
#include "screens/game_start.h"
#include "screens/loading.h"
#include "script_driver.h"
#include "sdl_events.h"
#include "test_screens.h"

namespace {

constexpr float kDesignWidth = 432;
constexpr float kDesignHeight = 768;
constexpr float kFrameStep = 1.0f / 60.0f;

void complain(const std::string& message) {
  std::fprintf(stderr, "tumbrix: %s\n", message.c_str());
}

std::string executableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

engine::TouchPhase enginePhase(TouchSample::Phase phase) {
  switch (phase) {
    case TouchSample::Phase::Began:
      return engine::TouchPhase::Began;
    case TouchSample::Phase::Moved:
      return engine::TouchPhase::Moved;
    case TouchSample::Phase::Ended:
      return engine::TouchPhase::Ended;
    case TouchSample::Phase::Cancelled:
      break;
  }
  return engine::TouchPhase::Cancelled;
}

}  // namespace

Program::Program(Options options) : options_(std::move(options)) {}

Program::~Program() { shutdown(); }

int Program::run() {
  if (int status = start(); status != kExitOk) return status;
  return play();
}

int Program::start() {
  if (options_.headless && !options_.frames && options_.scriptPath.empty()) {
    complain("--headless needs --frames or --script, or it would never stop");
    return kExitUsage;
  }
  if (int status = preparePaths(); status != kExitOk) return status;
  if (options_.clockMs) engine::Clock::pin(*options_.clockMs * 1'000'000LL);
  if (int status = openDisplay(); status != kExitOk) return status;
  return launch();
}

int Program::preparePaths() {
  if (std::string error = prepareWritableDir(options_.dataDir); !error.empty()) {
    complain(error);
    return kExitUsage;
  }
  std::string assets = findAssetRoot(options_.assetsDir, executableDir());
  if (assets.empty() && !options_.assetsDir.empty()) {
    complain("the asset folder '" + options_.assetsDir + "' does not exist");
    return kExitUsage;
  }
  if (assets.empty()) complain("no asset folder found; pictures and sounds will be missing");
  engine::FileUtils::getInstance().setResourceRoot(assets);
  // The player's files are written by a thread of their own, so no frame waits for the disk.
  engine::FileUtils::getInstance().setWriteBehind(true);
  return kExitOk;
}

// The window with its renderer and sound, or for a headless run the null renderer and silence.
int Program::openDisplay() {
  if (SDL_Init(options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    complain(std::string("cannot start SDL: ") + SDL_GetError());
    return kExitFailure;
  }
  sdlStarted_ = true;
  if (options_.headless) {
    renderer_ = std::make_unique<engine::NullRenderer>(options_.windowWidth, options_.windowHeight);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    window_ = SDL_CreateWindow("Tumbrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight, SDL_WINDOW_SHOWN);
    if (!window_) {
      complain(std::string("cannot open the window: ") + SDL_GetError());
      return kExitFailure;
    }
    renderer_ = engine::SdlRenderer::createForWindow(window_);
    if (!renderer_) {
      complain("cannot draw into the window");
      return kExitFailure;
    }
    // A machine without a sound card keeps the silent back end; nothing for the player to fix.
    if (auto audio = engine::SdlAudio::open()) engine::Audio::setInstance(std::move(audio));
  }
  renderer_->setDesignSize(kDesignWidth, kDesignHeight);
  touches_ = std::make_unique<TouchMapper>(options_.windowWidth, options_.windowHeight,
                                           kDesignWidth, kDesignHeight);
  events_ = std::make_unique<SdlEventTranslator>(*touches_);
  return kExitOk;
}

int Program::launch() {
  auto* director = engine::Director::getInstance();
  director->setWindowSize(engine::Size(kDesignWidth, kDesignHeight));
  director->setRenderer(renderer_.get());

  DesktopApplication::SceneFactory first = Loading::create_scene;
  std::function<void()> startup;
  bool unplayable = false;
  startup = install_game_hooks;
  if (options_.developerAccount) {
    startup = [] {
      install_game_hooks();
      GooglePlayManager::get_instance()->set_host(std::make_unique<LocalGooglePlayHost>(true));
    };
  }
  if (options_.mode) {
    first = [mode = *options_.mode, &unplayable] {
      engine::Scene* scene = create_mode_scene(mode);
      unplayable = scene == nullptr;
      return scene;
    };
  }
  if (!options_.testScene.empty()) {
    first = testSceneFactory(options_.testScene);
    if (!first) {
      complain("unknown test scene '" + options_.testScene + "'");
      return kExitUsage;
    }
  }
  application_ = std::make_unique<DesktopApplication>(first, startup);
  if (!application_->applicationDidFinishLaunching()) {
    if (!unplayable) return kExitFailure;
    complain("--mode " + std::to_string(*options_.mode) + ": this mode cannot be played yet");
    return kExitUsage;
  }
  launched_ = true;
  nextFrameAt_ = SDL_GetPerformanceCounter();
  return kExitOk;
}

int Program::play() {
  if (!options_.scriptPath.empty()) {
    int status = kExitOk;
    if (!runScript(status)) return status;
  }
  if (options_.frames) {
    for (long long i = 0; i < *options_.frames && step(); ++i) {
    }
  } else if (options_.scriptPath.empty()) {
    while (step()) {
    }
  }
  if (!options_.screenshotPath.empty() && !screenshot(options_.screenshotPath)) {
    complain("cannot write the screenshot '" + options_.screenshotPath + "'");
    return kExitFailure;
  }
  return kExitOk;
}

// False when the run ends here: a bad script (status 2) or a closed window (status 0).
bool Program::runScript(int& status) {
  auto& files = engine::FileUtils::getInstance();
  long long size = files.getFileSize(options_.scriptPath);
  if (size > static_cast<long long>(kMaxScriptBytes)) {
    complain("the script '" + options_.scriptPath + "' is larger than 1 MB");
    status = kExitUsage;
    return false;
  }
  auto text = size >= 0 ? files.getStringFromFile(options_.scriptPath) : std::nullopt;
  if (!text) {
    complain("cannot read the script '" + options_.scriptPath + "'");
    status = kExitUsage;
    return false;
  }
  Script script = parseScript(*text);
  if (!script.ok()) {
    complain(options_.scriptPath + ": " + script.error);
    status = kExitUsage;
    return false;
  }
  // The first scene goes on screen at the first frame; a script starts with it showing.
  status = kExitOk;
  if (!step()) return false;
  ScriptDriver driver(*this);
  switch (driver.run(script)) {
    case ScriptDriver::Result::Failed:
      complain(options_.scriptPath + ": " + driver.error());
      status = kExitUsage;
      return false;
    case ScriptDriver::Result::Closed:
      return false;
    case ScriptDriver::Result::Finished:
      break;
  }
  return true;
}

bool Program::step() {
  if (window_) {
    pumpEvents();
    if (quit_) return false;
    pace();
  }
  auto* director = engine::Director::getInstance();
  if (director->isAnimating()) {
    director->mainLoop(kFrameStep);
  } else {
    // The game is stopped, but the world's clock goes on.
    engine::Clock::advance(kFrameStep);
  }
  return !quit_;
}

// The game advances in fixed steps of 1/60 s; a window waits for real time to catch up, so a
// faster display does not make the game faster.
void Program::pace() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t period = frequency / 60;
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (now + frequency / 4 < nextFrameAt_ || now > nextFrameAt_ + frequency / 4) {
    nextFrameAt_ = now;  // a stall or a clock jump: start counting afresh
  }
  while (now < nextFrameAt_) {
    std::uint64_t waitMs = (nextFrameAt_ - now) * 1000 / frequency;
    SDL_Delay(waitMs > 0 ? static_cast<Uint32>(waitMs) : 0);
    now = SDL_GetPerformanceCounter();
  }
  nextFrameAt_ += period;
}

void Program::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // An unchanged frame is not drawn again, so a window whose picture the system threw away
    // gets the next frame drawn whatever it holds.
    if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED) {
      if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(renderer_.get())) sdl->redrawNextFrame();
    }
    for (const auto& appEvent : events_->translate(event)) handle(appEvent);
  }
}

void Program::handle(const AppEvent& event) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  switch (event.kind) {
    case AppEvent::Kind::Touch:
      dispatcher->dispatchTouch(enginePhase(event.touch.phase),
                                engine::Vec2(event.touch.x, event.touch.y));
      break;
    case AppEvent::Kind::Back:
      dispatcher->dispatchBackKey();
      break;
    case AppEvent::Kind::Background:
      enterBackground();
      break;
    case AppEvent::Kind::Foreground:
      enterForeground();
      break;
    case AppEvent::Kind::Quit:
      quit_ = true;
      break;
    case AppEvent::Kind::Resized:
      break;
  }
}

void Program::enterBackground() {
  if (background_ || !application_) return;
  background_ = true;
  application_->applicationDidEnterBackground();
  // The system may end a program in the background without a word: everything goes to disk now.
  engine::FileUtils::getInstance().finishWrites();
}

void Program::enterForeground() {
  if (!background_ || !application_) return;
  background_ = false;
  application_->applicationWillEnterForeground();
}

bool Program::screenshot(const std::string& path) {
  return renderer_ && renderer_->saveScreenshot(path);
}

void Program::windowToDesign(float& x, float& y) const {
  TouchSample sample = touches_->fromWindowYUp(TouchSample::Phase::Began, x, y);
  x = sample.x;
  y = sample.y;
}

void Program::designToWindow(float& x, float& y) const {
  x = x * static_cast<float>(options_.windowWidth) / kDesignWidth;
  y = y * static_cast<float>(options_.windowHeight) / kDesignHeight;
}

// Leaving is the normal exit of the running screen, as on a phone: its exit steps run (a game in
// progress saves itself there), then the key-value store is written.
void Program::shutdown() {
  if (launched_) {
    engine::Director::destroyInstance();
    launched_ = false;
  }
  auto& store = engine::KeyValueStore::getInstance();
  auto& files = engine::FileUtils::getInstance();
  if (store.hasUnsavedChanges() && !store.flush()) complain("could not save the player's values");
  files.finishWrites();
  if (files.takeWriteOutcome(store.getFilePath()) == false) {
    complain("could not save the player's values");
  }
  files.setWriteBehind(false);
  application_.reset();
  engine::Audio::setInstance(nullptr);
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}
