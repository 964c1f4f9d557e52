/*
 * Translates one SDL event into zero or more AppEvents. Mouse and finger events go through the
 * shared TouchMapper, keys, pad buttons and the left stick become navigation keys or Back, and
 * window events become life-cycle or size changes. The translator remembers the direction of the
 * stick and whether the game is in the background, so events have to pass through the same object
 * in the order they arrive. One event can give several results, such as a cancelled touch followed
 * by Quit.
 */
#include "sdl_events.h"

#include <SDL.h>

namespace {

// How far the stick must lean to count as a press, and how far back it must come to let go.
constexpr int kStickPress = 16000;
// The gap between the two limits stops a stick held near the edge from firing again and again:
// 16200, 15800, 16200 is one press, because 15800 is not yet below 8000.
constexpr int kStickRelease = 8000;

}  // namespace

// The mapper may have nothing to report for an event, and then nothing is added.
void SdlEventTranslator::touch(std::vector<AppEvent>& out, std::optional<TouchSample> sample) {
  if (sample) out.push_back({AppEvent::Kind::Touch, *sample, 0, 0});
}

void SdlEventTranslator::key(std::vector<AppEvent>& out, NavKey key) {
  AppEvent event;
  event.kind = AppEvent::Kind::Key;
  event.key = key;
  out.push_back(event);
}

void SdlEventTranslator::stick(std::vector<AppEvent>& out, int axis, int value) {
  // Each axis keeps its own state, so a diagonal push can give two key events, one for each axis.
  int& state = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
  const int lean = value >= kStickPress ? 1 : value <= -kStickPress ? -1 : 0;
  // Comparing with the old state lets a swing from full left straight to full right count as a new
  // press without a stop in the middle. A value between the two limits changes nothing.
  if (lean != 0 && lean != state) {
    state = lean;
    // The pad's y axis points down.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
      key(out, lean > 0 ? NavKey::Right : NavKey::Left);
    } else {
      key(out, lean > 0 ? NavKey::Down : NavKey::Up);
    }
  } else if (lean == 0 && value > -kStickRelease && value < kStickRelease) {
    state = 0;
  }
}

std::vector<AppEvent> SdlEventTranslator::translate(const SDL_Event& e) {
  std::vector<AppEvent> out;
  switch (e.type) {
    case SDL_QUIT:
      // The open touch is cancelled before Quit goes out, so the game hears of it while it still
      // handles events.
      touch(out, touches_.cancel());
      out.push_back({AppEvent::Kind::Quit, {}, 0, 0});
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touch-screen fingers as a mouse; the finger events carry them already.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        touch(out, touches_.mouseDown(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        touch(out, touches_.mouseMove(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        touch(out, touches_.mouseUp(e.button.x, e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, from 0 to 1, but mouse positions in
      // window coordinates, so the two use different mapper methods.
      touch(out, touches_.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      touch(out, touches_.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      touch(out, touches_.fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // Tested before the navigation keys and left with a break, so Alt+Enter does not also press
      // the focused item. Repeats of a held Alt+Enter fail this test, but the repeat check at
      // Enter drops them.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.sym == SDLK_RETURN ||
                                                              e.key.keysym.sym == SDLK_KP_ENTER) &&
                                                             (e.key.keysym.mod & KMOD_ALT) != 0))) {
        out.push_back({AppEvent::Kind::ToggleFullscreen, {}, 0, 0});
        break;
      }
      switch (e.key.keysym.sym) {
        // Arrows and Tab let key repeats through, so holding one keeps moving the focus. Enter,
        // Space and the back keys act once for each press.
        case SDLK_UP:
          key(out, NavKey::Up);
          break;
        case SDLK_DOWN:
          key(out, NavKey::Down);
          break;
        case SDLK_LEFT:
          key(out, NavKey::Left);
          break;
        case SDLK_RIGHT:
          key(out, NavKey::Right);
          break;
        case SDLK_TAB:
          key(out, (e.key.keysym.mod & KMOD_SHIFT) != 0 ? NavKey::Previous : NavKey::Next);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!e.key.repeat) key(out, NavKey::Enter);
          break;
        case SDLK_SPACE:
          if (!e.key.repeat) key(out, NavKey::Space);
          break;
        default:
          break;
      }
      // The breaks above leave only the inner switch, so this test runs for the other keys as
      // well. Escape, Backspace and the Android back key fall to its default case and are handled
      // here.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                            e.key.keysym.sym == SDLK_AC_BACK)) {
        out.push_back({AppEvent::Kind::Back, {}, 0, 0});
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          key(out, NavKey::Up);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          key(out, NavKey::Down);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          key(out, NavKey::Left);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          key(out, NavKey::Right);
          break;
        case SDL_CONTROLLER_BUTTON_A:
          key(out, NavKey::Enter);
          break;
        case SDL_CONTROLLER_BUTTON_B:
          out.push_back({AppEvent::Kind::Back, {}, 0, 0});
          break;
        case SDL_CONTROLLER_BUTTON_START:
          key(out, NavKey::Start);
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick(out, e.caxis.axis, e.caxis.value);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      AppEvent event;
      event.kind = AppEvent::Kind::PadAdded;
      event.device = e.cdevice.which;
      out.push_back(event);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      AppEvent event;
      event.kind = AppEvent::Kind::PadRemoved;
      // SDL fills which with a device index on arrival but an instance id on removal, so equal
      // numbers in PadAdded and PadRemoved need not mean the same pad.
      event.device = e.cdevice.which;
      out.push_back(event);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // The release may never reach a window that has lost the focus, so the touch is
          // cancelled here, ahead of the Background event.
          touch(out, touches_.cancel());
          if (!background_) out.push_back({AppEvent::Kind::Background, {}, 0, 0});
          background_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // background_ starts false, so the shown and focus events of a starting window send no
          // Foreground.
          if (background_) out.push_back({AppEvent::Kind::Foreground, {}, 0, 0});
          background_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The mapper learns the new size at once, so touches translated after this event are
          // measured against it.
          touches_.setWindowSize(e.window.data1, e.window.data2);
          out.push_back({AppEvent::Kind::Resized, {}, e.window.data1, e.window.data2});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return out;
}
