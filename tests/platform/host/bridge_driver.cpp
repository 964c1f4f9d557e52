// The test build's fourth native method: the game's operations on the bridge, so the Java test
// can see each one arrive at the activity.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/google_play_manager.h"
#include "platform/jni_google_play_host.h"
#include "progress/achievement_manager.h"

namespace {

// Returns 0 or 1 for an operation in the table, a count for locally_unlocked, and -1 for an
// unknown name.
long long run(const std::string& op, long long a, long long b) {
  GooglePlayManager& bridge = *GooglePlayManager::get_instance();
  // Ids are ints on the bridge, while a score keeps all 64 bits of b.
  const int first = static_cast<int>(a);
  // Calls without a result use the comma operator to yield false, so every entry fits one
  // signature. The lambdas capture locals by reference, so the table is built for each call and
  // must not outlive it.
  const std::map<std::string, std::function<bool()>> operations = {
      {"sign_in", [&] { return bridge.sign_in(), false; }},
      {"sign_out", [&] { return bridge.sign_out(), false; }},
      {"is_signed_in", [&] { return bridge.is_signed_in(); }},
      {"show_leaderboard", [&] { return bridge.show_leaderboard(), false; }},
      {"show_achievements", [&] { return bridge.show_achievements(), false; }},
      {"submit_score", [&] { return bridge.submit_score(first, static_cast<uint64_t>(b)), false; }},
      {"unlock_achievement", [&] { return bridge.unlock_achievement(first), false; }},
      {"achievement_unlocked",
       [&] { return bridge.achievement_unlocked(first, static_cast<int>(b)); }},
      {"admin_account", [&] { return bridge.admin_account(); }},
      {"open_gpg_screen", [&] { return bridge.open_gpg_screen(), false; }},
      {"missing_method", [] { return JniGooglePlayHost::call_void_function("noSuchMethod"); }},
  };
  // Handled apart from the table because a count does not fit its bool results.
  if (op == "locally_unlocked") {
    long long unlocked = 0;
    for (auto& [id, achievement] : AchievementManager::get_instance()->get_achievements()) {
      unlocked += achievement.unlocked ? 1 : 0;
    }
    return unlocked;
  }
  auto it = operations.find(op);
  return it == operations.end() ? -1 : it->second();
}

}  // namespace

extern "C" JNIEXPORT jlong JNICALL Java_org_tumbrix_BridgeDriver_run(JNIEnv* env, jclass,
                                                                     jstring operation, jlong first,
                                                                     jlong second) {
  const char* chars = env->GetStringUTFChars(operation, nullptr);
  // A null result means the JVM could not provide the characters and has an exception pending, so
  // no further JNI call is made.
  if (chars == nullptr) return -1;
  const std::string op(chars);
  // The copy above must come first, since the characters are invalid after release.
  env->ReleaseStringUTFChars(operation, chars);
  return run(op, first, second);
}
