#include "sdl_events.h"

#include <SDL.h>

void SdlEventTranslator::touch(std::vector<AppEvent>& out, std::optional<TouchSample> sample) {
  if (sample) out.push_back({AppEvent::Kind::Touch, *sample, 0, 0});
}

std::vector<AppEvent> SdlEventTranslator::translate(const SDL_Event& e) {
  std::vector<AppEvent> out;
  switch (e.type) {
    case SDL_QUIT:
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
      touch(out, touches_.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      touch(out, touches_.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      touch(out, touches_.fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.sym == SDLK_RETURN ||
                                                              e.key.keysym.sym == SDLK_KP_ENTER) &&
                                                             (e.key.keysym.mod & KMOD_ALT) != 0))) {
        out.push_back({AppEvent::Kind::ToggleFullscreen, {}, 0, 0});
        break;
      }
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                            e.key.keysym.sym == SDLK_AC_BACK)) {
        out.push_back({AppEvent::Kind::Back, {}, 0, 0});
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          touch(out, touches_.cancel());
          if (!background_) out.push_back({AppEvent::Kind::Background, {}, 0, 0});
          background_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (background_) out.push_back({AppEvent::Kind::Foreground, {}, 0, 0});
          background_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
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
