#include "touch_mapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_events.h"

namespace {

using Phase = TouchSample::Phase;

void expectTouch(const std::optional<TouchSample>& t, Phase phase, float x, float y) {
  ASSERT_TRUE(t);
  EXPECT_EQ(t->phase, phase);
  EXPECT_FLOAT_EQ(t->x, x);
  EXPECT_FLOAT_EQ(t->y, y);
}

TEST(TouchMapper, MouseAndFingerBecomeOneTouchInDesignUnitsWithYUp) {
  // A window twice the design size: pixels halve, and y flips.
  TouchMapper m(864, 1536, 432, 768);
  expectTouch(m.mouseDown(100, 1536), Phase::Began, 50, 0);
  EXPECT_FALSE(m.fingerDown(7, 0.5f, 0.5f));  // a second pointer is ignored
  expectTouch(m.mouseMove(864, 0), Phase::Moved, 432, 768);
  expectTouch(m.mouseUp(432, 768), Phase::Ended, 216, 384);
  EXPECT_FALSE(m.mouseMove(1, 1));  // moving without a button is no touch
  EXPECT_FALSE(m.mouseUp(1, 1));

  expectTouch(m.fingerDown(7, 0.25f, 0.75f), Phase::Began, 108, 192);
  EXPECT_FALSE(m.fingerMove(8, 0.5f, 0.5f));  // another finger
  EXPECT_FALSE(m.mouseDown(1, 1));
  expectTouch(m.cancel(), Phase::Cancelled, 108, 192);
  EXPECT_FALSE(m.fingerUp(7, 0.25f, 0.75f));  // already cancelled
  EXPECT_FALSE(m.cancel());

  expectTouch(std::optional(m.fromWindowYUp(Phase::Began, 864, 1536)), Phase::Began, 432, 768);
  m.setWindowSize(432, 768);
  expectTouch(m.mouseDown(10, 768), Phase::Began, 10, 0);
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

TEST(SdlEvents, KeysFocusAndQuitMapToTheGamesEvents) {
  TouchMapper m(432, 768, 432, 768);
  SdlEventTranslator t(m);
  auto kinds = [&](const SDL_Event& e) {
    std::vector<AppEvent::Kind> out;
    for (const auto& a : t.translate(e)) out.push_back(a.kind);
    return out;
  };
  using K = AppEvent::Kind;
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    EXPECT_EQ(kinds(e), std::vector<K>{K::Back}) << key;
    e.key.repeat = 1;
    EXPECT_TRUE(kinds(e).empty()) << "a held key is one back press";
  }
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  EXPECT_EQ(kinds(press), std::vector<K>{K::Touch});
  // Focus loss cancels the touch and goes to the background once, however it is reported.
  EXPECT_EQ(kinds(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)),
            (std::vector<K>{K::Touch, K::Background}));
  EXPECT_TRUE(kinds(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).empty());
  EXPECT_EQ(kinds(windowEvent(SDL_WINDOWEVENT_RESTORED)), std::vector<K>{K::Foreground});
  EXPECT_TRUE(kinds(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());

  SDL_Event synthetic = press;
  synthetic.button.which = SDL_TOUCH_MOUSEID;  // the finger events already carry this touch
  EXPECT_TRUE(kinds(synthetic).empty());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(kinds(quit), std::vector<K>{K::Quit});
}

}  // namespace
