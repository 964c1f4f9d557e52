// The native methods the host activity calls. The library exports these three and nothing else.
#include <jni.h>

#include <memory>

#include "persistence/cloud_save.h"
#include "platform/google_play_manager.h"
#include "platform/jni_google_play_host.h"
#include "progress/achievement_manager.h"

namespace {

// On the phone the activity is the host from the moment the library is loaded, so a call that
// comes before initJNI reaches no stand-in: it does nothing and answers false.
const bool activity_is_host = [] {
  GooglePlayManager::get_instance()->set_host(std::make_unique<JniGooglePlayHost>());
  return true;
}();

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_tumbrix_TumbrixActivity_initJNI(JNIEnv* env, jobject activity) {
  jni_bridge::init(env, activity);
}

JNIEXPORT jstring JNICALL Java_org_tumbrix_TumbrixActivity_userPath(JNIEnv* env, jobject) {
  return env->NewStringUTF(CloudSave::file_path().c_str());
}

JNIEXPORT void JNICALL Java_org_tumbrix_TumbrixActivity_syncAchievements(JNIEnv*, jobject) {
  (void)activity_is_host;
  // The achievement table installs the synchronisation when it is first built.
  AchievementManager::get_instance();
  GooglePlayManager::get_instance()->sync_achievements();
}

}  // extern "C"
