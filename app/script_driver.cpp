/*
 * Plays a parsed script on the game by sending touches, back keys and life-cycle calls and
 * stepping the host frame by frame in between. execute picks the action for a command; touch,
 * drag, press, swap and tap all end in touchAt or drag, which work in design coordinates. A false
 * result travels straight up and stops the script. It comes either from steps, which sets closed_
 * when the host ends, or from fail, which fills error_, and run tells the two apart by closed_.
 */
#include "script_driver.h"

#include <cmath>

#include "board/block.h"
#include "board/playing_field.h"
#include "dump_writer.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "flow/scene_manager.h"
#include "frame_host.h"
#include "game_input.h"
#include "level/level.h"
#include "navigator.h"

namespace {

// wait is counted in frames of this length and not by a clock, so wait 1.5 steps 90 frames.
constexpr double kFrameStep = 1.0 / 60.0;
// A scripted drag moves in this many steps, one frame each, like a quick swipe of a finger.
constexpr int kDragSteps = 8;

}  // namespace

ScriptDriver::Result ScriptDriver::run(const Script& script) {
  for (const auto& command : script.commands) {
    if (!execute(command)) return closed_ ? Result::Closed : Result::Failed;
  }
  return Result::Finished;
}

bool ScriptDriver::fail(const ScriptCommand& command, const std::string& message) {
  error_ = "line " + std::to_string(command.line) + ": " + message;
  return false;
}

// Every frame of a script goes through here, so this is the one place that notices the host
// closing. Zero frames succeed without a step.
bool ScriptDriver::steps(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    if (!host_.step()) {
      closed_ = true;
      return false;
    }
  }
  return true;
}

// A tap lasts one frame, as a quick tap of a finger does.
bool ScriptDriver::touchAt(float x, float y) {
  // Began and Ended each get a frame of their own, so the game can handle the press before the
  // release arrives; one tap costs two frames.
  game_input::touch(engine::TouchPhase::Began, engine::Vec2(x, y));
  if (!steps(1)) return false;
  game_input::touch(engine::TouchPhase::Ended, engine::Vec2(x, y));
  return steps(1);
}

// Takes ten frames: one for Began, eight for the moves and one for Ended. From x 0 to 80 the moves
// go to 10, 20 and so on up to 80, so the finger is already at the target when it lifts.
bool ScriptDriver::drag(float x1, float y1, float x2, float y2) {
  game_input::touch(engine::TouchPhase::Began, engine::Vec2(x1, y1));
  if (!steps(1)) return false;
  for (int i = 1; i <= kDragSteps; ++i) {
    float t = static_cast<float>(i) / kDragSteps;
    game_input::touch(engine::TouchPhase::Moved,
                               engine::Vec2(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
    if (!steps(1)) return false;
  }
  game_input::touch(engine::TouchPhase::Ended, engine::Vec2(x2, y2));
  return steps(1);
}

// swap and tap touch cells of the running level's board, wherever the layout put them.
bool ScriptDriver::levelTouch(const ScriptCommand& c) {
  const std::string name = commandName(c.kind);
  Level* level = SceneManager::get_running_level();
  if (level && level->get_field()) {
    const PlayingField& field = *level->get_field();
    // Reads the numbers at i and i + 1 as row and column, then swaps them into x and y. Row 2,
    // column 3 with a side of 10 gives the point (35, 25) in the field, the middle of the cell.
    // Only the upper bounds are tested because the parser refuses negative indexes.
    auto centre = [&](size_t i, engine::Vec2& out) {
      const double row = c.numbers[i];
      const double column = c.numbers[i + 1];
      if (row >= field.rows || column >= field.columns) return false;
      const float side = Block::spriteDimension;
      out = field.convertToWorldSpace(engine::Vec2((static_cast<float>(column) + 0.5f) * side,
                                                   (static_cast<float>(row) + 0.5f) * side));
      return true;
    };
    engine::Vec2 from, to;
    const std::string size = std::to_string(field.rows) + " x " + std::to_string(field.columns);
    if (!centre(0, from)) return fail(c, name + ": the cell is outside the board of " + size);
    if (c.kind == ScriptCommand::Kind::Tap) return touchAt(from.x, from.y);
    // Both cells are checked before the drag begins, so a bad second cell fails without leaving a
    // touch half done.
    if (!centre(2, to)) return fail(c, name + ": the cell is outside the board of " + size);
    return drag(from.x, from.y, to.x, to.y);
  }
  return fail(c, name + " needs a running level, and none is running");
}

bool ScriptDriver::execute(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  // Scripts give touch and drag points in window coordinates, which are converted here; press
  // targets and board cells are passed on without this step.
  auto point = [&](size_t i, float& x, float& y) {
    x = static_cast<float>(c.numbers[i]);
    y = static_cast<float>(c.numbers[i + 1]);
    host_.windowToDesign(x, y);
  };
  switch (c.kind) {
    case Kind::Wait:
      // Rounding absorbs the error of the division, so wait 0.1 is 6 frames even if the quotient
      // falls just below 6. A wait shorter than half a frame steps none.
      return steps(std::llround(c.numbers[0] / kFrameStep));
    case Kind::Frames:
      return steps(static_cast<long long>(c.numbers[0]));
    case Kind::Touch: {
      float x, y;
      point(0, x, y);
      return touchAt(x, y);
    }
    case Kind::Drag: {
      float x1, y1, x2, y2;
      point(0, x1, y1);
      point(2, x2, y2);
      return drag(x1, y1, x2, y2);
    }
    case Kind::Press: {
      auto target = findPressTarget(c.text);
      if (!target)
        return fail(c, "press found no visible button or label showing \"" + c.text + "\"");
      return touchAt(target->x, target->y);
    }
    case Kind::Swap:
    case Kind::Tap:
      return levelTouch(c);
    case Kind::Back:
      game_input::back();
      return steps(1);
    case Kind::Background:
      // Neither life-cycle command steps a frame itself; the effect on the frame loop shows in the
      // commands that follow.
      host_.enterBackground();
      return true;
    case Kind::Foreground:
      host_.enterForeground();
      return true;
    case Kind::Screenshot:
      if (!host_.screenshot(c.text)) return fail(c, "cannot write the screenshot '" + c.text + "'");
      return true;
    case Kind::Key: {
      // The key's gesture plays out over the next frames; the line ends when it is done.
      host_.navigator().press(*navKeyFromName(c.text));
      // The limit of 120 frames keeps a navigator that stays busy from hanging the script; the
      // line then goes on as if the gesture had ended.
      for (int guard = 0; host_.navigator().busy() && guard < 120; ++guard) {
        if (!steps(1)) return false;
      }
      return steps(1);
    }
    case Kind::Dump: {
      // Positions are written in window coordinates, the same ones touch and drag take, so a
      // script can reuse them.
      auto toWindow = [this](const engine::Vec2& p) {
        float x = p.x, y = p.y;
        host_.designToWindow(x, y);
        return engine::Vec2(x, y);
      };
      nlohmann::ordered_json dump = dumpRunningScreen(toWindow);
      const Navigator::State nav = host_.navigator().state();
      const engine::Vec2 focus = toWindow(nav.focusCentre);
      dump["focus"] = {{"on", nav.focus}, {"x", std::lround(focus.x)}, {"y", std::lround(focus.y)},
                       {"row", nav.row},  {"column", nav.column},      {"picked", nav.picked}};
      // The replace handler puts a substitute character in place of invalid UTF-8, where the
      // default handler would throw.
      std::string text = dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      if (!engine::FileUtils::getInstance().writeStringToFileNow(text + "\n", c.text)) {
        return fail(c, "cannot write the dump '" + c.text + "'");
      }
      return true;
    }
  }
  return fail(c, "unknown command");
}
