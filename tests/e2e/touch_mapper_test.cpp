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

// A window of another shape shows the picture letterboxed: touches map through the box exactly,
// and the bars lie outside the design's range.
TEST(TouchMapper, TouchesMapThroughTheLetterboxOfAnyWindowShape) {
  struct Case {
    int width, height;
    int x, y;  // a mouse position, y down
    float designX, designY;
  };
  const Case cases[] = {
      {864, 768, 216, 768, 0, 0},        // wide: bars of 216 on either side
      {864, 768, 648, 0, 432, 768},      // the picture's top-right corner
      {864, 768, 100, 384, -116, 384},   // in the left bar: outside the design
      {432, 968, 0, 868, 0, 0},          // tall: bars of 100 above and below
      {432, 968, 216, 50, 216, 818},     // in the top bar
      {1080, 1920, 540, 960, 216, 384},  // a larger 9:16 window only scales
      {1000, 1000, 500, 500, 216, 384},  // the middle stays the middle
  };
  for (const Case& c : cases) {
    TouchMapper m(c.width, c.height, 432, 768);
    auto t = m.mouseDown(c.x, c.y);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->x, c.designX, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(t->y, c.designY, 1e-3) << c.width << "x" << c.height;
    // And back: the design point lands on the same window point (y up).
    float x = t->x;
    float y = t->y;
    m.designToWindowYUp(x, y);
    EXPECT_NEAR(x, static_cast<float>(c.x), 1e-3);
    EXPECT_NEAR(y, static_cast<float>(c.height - c.y), 1e-3);
  }
  // A resize moves the box with it.
  TouchMapper m(432, 768, 432, 768);
  m.setWindowSize(864, 768);
  expectTouch(m.mouseDown(216, 768), Phase::Began, 0, 0);
}

TEST(Letterbox, PixelBoxesStayInsideTheTargetAndCentred) {
  const Letterbox::Pixels wide = Letterbox::fitPixels(800, 600, 432, 768);
  EXPECT_EQ(wide.height, 600);
  EXPECT_EQ(wide.width, 338);  // 337.5 rounds, the bars take 231 each
  EXPECT_EQ(wide.x, 231);
  EXPECT_EQ(wide.y, 0);
  const Letterbox::Pixels exact = Letterbox::fitPixels(1080, 1920, 432, 768);
  EXPECT_EQ(exact.x, 0);
  EXPECT_EQ(exact.width, 1080);
  EXPECT_EQ(exact.height, 1920);
  const Letterbox::Pixels tiny = Letterbox::fitPixels(1, 1, 432, 768);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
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

  // F11 and Alt+Enter toggle fullscreen; Enter alone does not.
  struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    bool toggles;
  };
  for (const KeyCase& c :
       {KeyCase{SDLK_F11, KMOD_NONE, true}, KeyCase{SDLK_RETURN, KMOD_LALT, true},
        KeyCase{SDLK_KP_ENTER, KMOD_RALT, true}, KeyCase{SDLK_RETURN, KMOD_NONE, false}}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.mod;
    const auto got = kinds(e);
    EXPECT_EQ(!got.empty() && got.front() == K::ToggleFullscreen, c.toggles) << c.key;
  }
}

// The keys and the pad's buttons become the navigation's keys; the left stick is a D-pad that
// presses once per lean; pads coming and going are reported for the program to open and close.
TEST(SdlEvents, KeysPadButtonsAndTheStickBecomeNavigationKeys) {
  TouchMapper m(432, 768, 432, 768);
  SdlEventTranslator t(m);
  auto keys = [&](const SDL_Event& e) {
    std::vector<std::string> out;
    for (const auto& a : t.translate(e)) {
      if (a.kind == AppEvent::Kind::Key) out.push_back(navKeyName(a.key));
      if (a.kind == AppEvent::Kind::Back) out.push_back("back");
    }
    return out;
  };
  using V = std::vector<std::string>;
  struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    const char* name;
  };
  for (const KeyCase& c : {KeyCase{SDLK_UP, 0, "up"}, KeyCase{SDLK_DOWN, 0, "down"},
                           KeyCase{SDLK_LEFT, 0, "left"}, KeyCase{SDLK_RIGHT, 0, "right"},
                           KeyCase{SDLK_TAB, 0, "tab"}, KeyCase{SDLK_TAB, KMOD_LSHIFT, "shift+tab"},
                           KeyCase{SDLK_RETURN, 0, "enter"}, KeyCase{SDLK_KP_ENTER, 0, "enter"},
                           KeyCase{SDLK_SPACE, 0, "space"}, KeyCase{SDLK_ESCAPE, 0, "back"}}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.mod;
    EXPECT_EQ(keys(e), V{c.name}) << c.name;
  }
  SDL_Event held{};
  held.type = SDL_KEYDOWN;
  held.key.repeat = 1;
  held.key.keysym.sym = SDLK_DOWN;
  EXPECT_EQ(keys(held), V{"down"}) << "a held arrow repeats";
  held.key.keysym.sym = SDLK_RETURN;
  EXPECT_TRUE(keys(held).empty()) << "a held Enter presses once";

  struct PadCase {
    Uint8 button;
    const char* name;
  };
  for (const PadCase& c :
       {PadCase{SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        PadCase{SDL_CONTROLLER_BUTTON_A, "enter"}, PadCase{SDL_CONTROLLER_BUTTON_B, "back"},
        PadCase{SDL_CONTROLLER_BUTTON_START, "start"}}) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = c.button;
    EXPECT_EQ(keys(e), V{c.name}) << c.name;
  }
  SDL_Event x{};
  x.type = SDL_CONTROLLERBUTTONDOWN;
  x.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  EXPECT_TRUE(keys(x).empty());

  auto stick = [&](Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return keys(e);
  };
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), V{"right"});
  EXPECT_TRUE(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000).empty()) << "still the same lean";
  EXPECT_TRUE(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000).empty()) << "not back yet";
  EXPECT_TRUE(stick(SDL_CONTROLLER_AXIS_LEFTX, 0).empty());
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), V{"right"}) << "a new lean";
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), V{"left"}) << "straight across";
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, -20000), V{"up"}) << "the pad's y points down";
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, 0), V{});
  EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, 25000), V{"down"});
  EXPECT_TRUE(stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000).empty()) << "the right stick is not used";

  for (Uint32 type : {SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED}) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = 3;
    auto out = t.translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, type == SDL_CONTROLLERDEVICEADDED ? AppEvent::Kind::PadAdded
                                                             : AppEvent::Kind::PadRemoved);
    EXPECT_EQ(out[0].device, 3);
  }
}

TEST(NavKeys, NamesRoundTrip) {
  for (NavKey key : {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right, NavKey::Next,
                     NavKey::Previous, NavKey::Enter, NavKey::Space, NavKey::Back, NavKey::Start}) {
    EXPECT_EQ(navKeyFromName(navKeyName(key)), key) << navKeyName(key);
  }
  EXPECT_FALSE(navKeyFromName("Up")) << "names are lower case";
  EXPECT_FALSE(navKeyFromName(""));
}

}  // namespace
