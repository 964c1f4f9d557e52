#pragma once

#include <jni.h>

#include "platform/google_play_host.h"

// The phone's host activity as the online-services host: every call looks its Java method up by
// name and signature on the activity's class and calls it on the activity. Until initJNI has
// handed over the VM and the activity, every call does nothing and answers false.
namespace jni_bridge {

extern JavaVM* jvm;
// The environment of the thread that made the last call.
extern JNIEnv* thisEnv;
// Global references, owned here; initJNI again replaces them.
extern jobject thisObj;
extern jclass activityClass;

// Takes the VM and global references to the activity and its class, dropping earlier ones.
void init(JNIEnv* env, jobject activity);
// The calling thread's environment, attaching the thread only when it is not attached yet; null
// before init.
JNIEnv* environment();

}  // namespace jni_bridge

class JniGooglePlayHost final : public GooglePlayHost {
 public:
  void start_sign_in() override { call_void_function("startSignInIntent"); }
  void sign_out() override { call_void_function("signOut"); }
  bool is_signed_in() override { return call_bool_function("isSignedIn"); }
  void show_leaderboards() override { call_void_function("showLeaderboards"); }
  void show_achievements() override { call_void_function("showAchievements"); }
  void submit_score(int leaderboard, int score) override;
  void unlock_achievement(int number) override;
  bool achievement_unlocked(int number, int flag) override;
  // Only the host can say whose account is signed in; nothing on the device decides it.
  bool admin_account() override { return call_bool_function("admin_account"); }
  void open_gpg_screen() override { call_void_function("openGpgScreen"); }

  // A missing method or a Java exception is cleared and logged, never left pending for the
  // activity; the call then counts as not made (false).
  static bool call_void_function(const char* name, const char* signature = "()V");
  static bool call_bool_function(const char* name);
};
