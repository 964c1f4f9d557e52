#include "program.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_paths.h"
#include "desktop_application.h"
#include "dump_writer.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "flow/scene_manager.h"
#include "game_input.h"
#include "letterbox.h"
#include "level/level.h"
#include "level/level_dump.h"
#include "navigator.h"
#include "platform/google_play_manager.h"
#include "platform/local_google_play_host.h"
#include "presentation/theme.h"
#include "replay.h"
#include "screens/game_start.h"
#include "screens/loading.h"
#include "screens/main_menu.h"
#include "script_driver.h"
#include "sdl_events.h"
#include "test_screens.h"

namespace {

constexpr float kDesignWidth = 432;
constexpr float kDesignHeight = 768;
constexpr float kFrameStep = 1.0f / 60.0f;
// The window's last size, kept in the writable folder for the next start.
constexpr const char* kWindowSizeFile = "window-size.txt";
constexpr int kMinWindowWidth = 144;
constexpr int kMinWindowHeight = 256;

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
  if (!options_.replayPath.empty()) {
    if (int status = loadReplay(); status != kExitOk) return status;
  }
  if (int status = start(); status != kExitOk) return status;
  const int status = play();
  if (status != kExitOk || (!recording_ && !replay_)) return status;
  return finishRecording();
}

// The recording decides how the game starts; it plays into a folder of its own, never over the
// player's files.
int Program::loadReplay() {
  std::ifstream in(options_.replayPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    complain("cannot read the recording '" + options_.replayPath + "'");
    return kExitUsage;
  }
  std::string error;
  auto replay = replayFromJson(nlohmann::json::parse(text.str(), nullptr, false), error);
  if (!replay) {
    complain(options_.replayPath + ": " + error);
    return kExitUsage;
  }
  replay_ = std::make_unique<Replay>(std::move(*replay));
  options_.clockMs = replay_->clockMs;
  options_.mode = replay_->mode;
  options_.testScene = replay_->testScene;
  options_.developerAccount = replay_->developerAccount;
  options_.frames = replay_->end.frames;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (options_.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path(ec) / "tumbrix-replay-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
      complain("cannot make a folder to play the recording in");
      return kExitFailure;
    }
    options_.dataDir = tempDataDir_ = pattern;
  } else if (fs::exists(options_.dataDir, ec) && !fs::is_empty(options_.dataDir, ec)) {
    complain("--replay plays into an empty --data-dir; '" + options_.dataDir + "' is not empty");
    return kExitUsage;
  }
  return kExitOk;
}

// The end of the run: what the game came to, then (after the game is shut down and has saved)
// the files it left. A recording is written out; a replay is checked against its recording.
int Program::finishRecording() {
  Replay::End end;
  end.frames = frame_;
  end.state = endState();
  auto& files = engine::FileUtils::getInstance();
  const std::string folder = files.getWritablePath();
  shutdown();
  files.finishWrites();
  end.files = fingerprints(readFolder(folder));
  int status = kExitOk;
  if (recording_) {
    recording_->end = std::move(end);
    const std::string text = replayToJson(*recording_).dump(1) + "\n";
    std::ofstream out(options_.recordPath, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      complain("cannot write the recording '" + options_.recordPath + "'");
      status = kExitFailure;
    }
  } else {
    const std::vector<std::string> differences = compareEnds(replay_->end, end);
    if (differences.empty()) {
      std::printf("replay: the same board, score and files as recorded\n");
    } else {
      std::string report = "the replay ended differently from the recording:";
      for (const auto& d : differences) report += "\n  " + d;
      complain(report);
      status = kExitFailure;
    }
  }
  if (!tempDataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDataDir_, ec);
  }
  return status;
}

nlohmann::json Program::endState() const {
  nlohmann::json state;
  engine::Node* layer = runningLayer();
  state["screen"] = layer ? className(*layer) : "";
  if (const Level* level = dynamic_cast<const Level*>(layer)) {
    const nlohmann::ordered_json dump = dump_level(*level);
    for (const char* key : {"board", "score", "swaps_left", "swapped", "game_ended"}) {
      if (dump.contains(key)) state[key] = dump[key];
    }
  }
  return state;
}

int Program::start() {
  if (options_.headless && !options_.frames && options_.scriptPath.empty()) {
    complain("--headless needs --frames or --script, or it would never stop");
    return kExitUsage;
  }
  if (int status = preparePaths(); status != kExitOk) return status;
  const std::string folder = engine::FileUtils::getInstance().getWritablePath();
  if (replay_ && !writeFolder(folder, replay_->startFiles)) {
    complain("cannot put the recording's files in '" + folder + "'");
    return kExitFailure;
  }
  if (!options_.recordPath.empty()) {
    recording_ = std::make_unique<Replay>();
    recording_->startFiles = readFolder(folder);
    // A recording needs a pinned clock to play again the same way: now, unless one is given.
    if (!options_.clockMs) {
      options_.clockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    }
    recording_->clockMs = *options_.clockMs;
    recording_->mode = options_.mode;
    recording_->testScene = options_.testScene;
    recording_->developerAccount = options_.developerAccount;
  }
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
  if (SDL_Init(options_.headless
                   ? 0
                   : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    complain(std::string("cannot start SDL: ") + SDL_GetError());
    return kExitFailure;
  }
  sdlStarted_ = true;
  if (options_.headless) {
    // The picture a window of that size would show, without its bars.
    const Letterbox::Pixels box = Letterbox::fitPixels(options_.windowWidth, options_.windowHeight,
                                                       kDesignWidth, kDesignHeight);
    renderer_ = std::make_unique<engine::NullRenderer>(box.width, box.height);
  } else {
    if (!options_.windowGiven) restoreWindowSize();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tumbrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight, flags);
    if (!window_) {
      complain(std::string("cannot open the window: ") + SDL_GetError());
      return kExitFailure;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    windowedWidth_ = options_.windowWidth;
    windowedHeight_ = options_.windowHeight;
    setWindowIcon();
    auto windowRenderer = engine::SdlRenderer::createForWindow(window_);
    if (!windowRenderer) {
      complain("cannot draw into the window");
      return kExitFailure;
    }
    windowRenderer_ = windowRenderer.get();
    renderer_ = std::move(windowRenderer);
    // A machine without a sound card keeps the silent back end; nothing for the player to fix.
    if (auto audio = engine::SdlAudio::open()) engine::Audio::setInstance(std::move(audio));
  }
  renderer_->setDesignSize(kDesignWidth, kDesignHeight);
  touches_ = std::make_unique<TouchMapper>(options_.windowWidth, options_.windowHeight,
                                           kDesignWidth, kDesignHeight);
  events_ = std::make_unique<SdlEventTranslator>(*touches_);
  if (window_) fitToWindow();
  return kExitOk;
}

// The window changed size (or opened): the picture takes the largest 9:16 box of the drawable
// pixels, so a high-DPI screen draws at its own resolution, and touches map through that box.
void Program::fitToWindow() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  touches_->setWindowSize(width, height);
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 && width > 0 && height > 0) {
    windowedWidth_ = width;
    windowedHeight_ = height;
  }
  int pixelWidth = 0;
  int pixelHeight = 0;
  windowRenderer_->getOutputSize(pixelWidth, pixelHeight);
  const Letterbox::Pixels box =
      Letterbox::fitPixels(pixelWidth, pixelHeight, kDesignWidth, kDesignHeight);
  const engine::PixelRect area{box.x, box.y, box.width, box.height};
  windowRenderer_->setOutputArea(&area);
  renderer_->setTargetSize(box.width, box.height);
}

void Program::toggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    complain(std::string("cannot change to fullscreen: ") + SDL_GetError());
  }
  fitToWindow();
}

void Program::restoreWindowSize() {
  auto& files = engine::FileUtils::getInstance();
  auto text = files.getStringFromFile(files.getWritablePath() + kWindowSizeFile);
  if (!text) return;
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  int width = 0;
  int height = 0;
  // A damaged file is ignored: the window opens at the default size and writes a good one.
  if (parseWindowSize(*text, width, height) && width >= kMinWindowWidth &&
      height >= kMinWindowHeight) {
    options_.windowWidth = width;
    options_.windowHeight = height;
  }
}

void Program::saveWindowSize() {
  if (!window_ || windowedWidth_ <= 0 || windowedHeight_ <= 0) return;
  auto& files = engine::FileUtils::getInstance();
  const std::string text =
      std::to_string(windowedWidth_) + "x" + std::to_string(windowedHeight_) + "\n";
  if (!files.writeStringToFileNow(text, files.getWritablePath() + kWindowSizeFile)) {
    complain("could not keep the window's size");
  }
}

// The game's icon (the one the desktop entry names) for the title bar and the task switcher.
void Program::setWindowIcon() {
  const std::string path = engine::FileUtils::getInstance().getResourceRoot() + "icon.png";
  if (SDL_Surface* icon = IMG_Load(path.c_str())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
}

int Program::launch() {
  auto* director = engine::Director::getInstance();
  director->setWindowSize(engine::Size(kDesignWidth, kDesignHeight));
  director->setRenderer(renderer_.get());
  navigator_ = std::make_unique<Navigator>();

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
  traceStartup_ = std::getenv("TUMBRIX_STARTUP_TRACE") != nullptr;
  nextFrameAt_ = SDL_GetPerformanceCounter();
  if (recording_) {
    game_input::watch([this](const game_input::Input& input) {
      recording_->inputs.push_back({frame_, input});
    });
  }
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
  if (windowRenderer_) {
    const engine::Color4B bars = GET_THEME_COLOR("background");
    windowRenderer_->setBorderColor(bars.r, bars.g, bars.b);
  }
  if (replay_) {
    // The recorded inputs of this frame, in their order.
    const auto& inputs = replay_->inputs;
    while (nextInput_ < inputs.size() && inputs[nextInput_].frame <= frame_) {
      const game_input::Input& input = inputs[nextInput_++].input;
      switch (input.kind) {
        case game_input::Kind::Touch:
          game_input::touch(input.phase, input.at);
          break;
        case game_input::Kind::Back:
          game_input::back();
          break;
        case game_input::Kind::Background:
          enterBackground();
          break;
        case game_input::Kind::Foreground:
          enterForeground();
          break;
      }
    }
  } else {
    navigator_->update();
  }
  if (director->isAnimating()) {
    director->mainLoop(kFrameStep);
    if (traceStartup_) traceStartup();
  } else {
    // The game is stopped, but the world's clock goes on.
    engine::Clock::advance(kFrameStep);
  }
  ++frame_;
  return !quit_;
}

// With TUMBRIX_STARTUP_TRACE set, the wall-clock moments of the first drawn frame and of the
// first frame showing the main menu go to the error stream, for the start-up measurements.
void Program::traceStartup() {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  };
  if (!tracedFirstFrame_) {
    tracedFirstFrame_ = true;
    std::fprintf(stderr, "tumbrix: first frame at %.6f\n", now());
  }
  if (!tracedMenu_ && dynamic_cast<MainMenu*>(SceneManager::get_running_layer())) {
    tracedMenu_ = true;
    std::fprintf(stderr, "tumbrix: main menu at %.6f\n", now());
  }
  if (tracedFirstFrame_ && tracedMenu_) traceStartup_ = false;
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
  // One sleep a frame, rounded up to the next millisecond: waking early and sleeping again in
  // pieces cost more than the frame itself on a still screen. The next frame's time does not
  // move, so the rate stays 60 a second.
  if (now < nextFrameAt_) {
    const std::uint64_t waitMs = ((nextFrameAt_ - now) * 1000 + frequency - 1) / frequency;
    SDL_Delay(static_cast<Uint32>(waitMs));
  }
  nextFrameAt_ += period;
}

void Program::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // An unchanged frame is not drawn again, so a window whose picture the system threw away
    // gets the next frame drawn whatever it holds.
    if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED) {
      if (windowRenderer_) windowRenderer_->redrawNextFrame();
    }
    for (const auto& appEvent : events_->translate(event)) handle(appEvent);
  }
}

void Program::handle(const AppEvent& event) {
  // A replay plays the recorded inputs only; the window still resizes and closes.
  if (replay_ && (event.kind == AppEvent::Kind::Touch || event.kind == AppEvent::Kind::Back ||
                  event.kind == AppEvent::Kind::Key || event.kind == AppEvent::Kind::Background ||
                  event.kind == AppEvent::Kind::Foreground)) {
    return;
  }
  switch (event.kind) {
    case AppEvent::Kind::Touch:
      navigator_->pointerUsed();
      game_input::touch(enginePhase(event.touch.phase), engine::Vec2(event.touch.x, event.touch.y));
      break;
    case AppEvent::Kind::Back:
      game_input::back();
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
      if (window_) fitToWindow();
      break;
    case AppEvent::Kind::ToggleFullscreen:
      toggleFullscreen();
      break;
    case AppEvent::Kind::Key:
      navigator_->press(event.key);
      break;
    case AppEvent::Kind::PadAdded:
      // SDL reports the pads present at the start this way too; a pad it cannot open is left.
      if (SDL_IsGameController(event.device)) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.device)) pads_.push_back(pad);
      }
      break;
    case AppEvent::Kind::PadRemoved:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        auto* pad = static_cast<SDL_GameController*>(*it);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.device) {
          SDL_GameControllerClose(pad);
          pads_.erase(it);
          break;
        }
      }
      break;
  }
}

void Program::enterBackground() {
  if (background_ || !application_) return;
  game_input::note({game_input::Kind::Background, engine::TouchPhase::Began, {}});
  background_ = true;
  application_->applicationDidEnterBackground();
  // The system may end a program in the background without a word: everything goes to disk now.
  engine::FileUtils::getInstance().finishWrites();
}

void Program::enterForeground() {
  if (!background_ || !application_) return;
  game_input::note({game_input::Kind::Foreground, engine::TouchPhase::Began, {}});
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

void Program::designToWindow(float& x, float& y) const { touches_->designToWindowYUp(x, y); }

// Leaving is the normal exit of the running screen, as on a phone: its exit steps run (a game in
// progress saves itself there), then the key-value store is written.
void Program::shutdown() {
  game_input::watch({});
  for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  pads_.clear();
  navigator_.reset();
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
  saveWindowSize();
  windowRenderer_ = nullptr;
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}
