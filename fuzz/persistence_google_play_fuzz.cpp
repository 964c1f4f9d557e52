// The desktop stand-in's record of scores and achievements.
#include <cstdint>
#include <string>

#include "persistence_fuzz_dir.h"
#include "platform/local_google_play_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_writable_dir();
  LocalGooglePlayHost host;
  if (!host.read(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  // Each id is asked about with its own best score, so the lookup runs on values from the accepted
  // bytes; only a crash matters, not the answer.
  for (const auto& [id, board] : host.scores()) (void)host.achievement_unlocked(id, board.best);
  return 0;
}
