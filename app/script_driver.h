#pragma once

#include <string>

#include "script.h"

class FrameHost;

// Carries out a parsed script on the running game. A line that cannot be carried out (a press
// that finds nothing, a swap without a level, a dump that cannot be written) stops the run.
class ScriptDriver {
 public:
  explicit ScriptDriver(FrameHost& host) : host_(host) {}

  enum class Result { Finished, Closed, Failed };
  Result run(const Script& script);
  // "line N: ..." after a failed run.
  const std::string& error() const { return error_; }

 private:
  bool execute(const ScriptCommand& command);
  bool steps(long long frames);
  bool touchAt(float x, float y);
  bool drag(float x1, float y1, float x2, float y2);
  bool levelTouch(const ScriptCommand& command);
  bool fail(const ScriptCommand& command, const std::string& message);

  FrameHost& host_;
  std::string error_;
  bool closed_ = false;
};
