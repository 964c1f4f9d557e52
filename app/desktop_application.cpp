/*
 * Brings the game up and handles its trips to the background. Launching has a fixed order: audio
 * search paths, startup hook, then the first scene, which the director runs. The two background
 * callbacks mirror each other, handling the game, the frame loop and the music in the same order.
 */
#include "desktop_application.h"

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "screens/game_start.h"

DesktopApplication::DesktopApplication(SceneFactory firstScene, std::function<void()> startup)
    : firstScene_(std::move(firstScene)), startup_(std::move(startup)) {}

bool DesktopApplication::applicationDidFinishLaunching() {
  auto& files = engine::FileUtils::getInstance();
  files.addSearchPath("audio/music/");
  files.addSearchPath("audio/sounds/");
  if (startup_) startup_();
  engine::Scene* scene = firstScene_ ? firstScene_() : nullptr;
  // A missing factory and one that returns null end alike: the director gets no scene.
  if (!scene) {
    engine::log("the first scene could not be built");
    return false;
  }
  engine::Director::getInstance()->runWithScene(scene);
  return true;
}

void DesktopApplication::applicationDidEnterBackground() {
  pause_running_game();
  engine::Director::getInstance()->stopAnimation();
  engine::Audio::getInstance().pauseMusic();
}

void DesktopApplication::applicationWillEnterForeground() {
  resume_running_game();
  engine::Director::getInstance()->startAnimation();
  engine::Audio::getInstance().resumeMusic();
}
