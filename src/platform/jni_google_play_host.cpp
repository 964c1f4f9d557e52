/*
 * Carries the game's requests to the Java host activity over JNI. init() stores the VM, the
 * activity and its class; after that, each request goes through with_method(), which gets an
 * environment for the current thread, looks the method up by name and signature, runs the call and
 * clears any exception. Before init() has succeeded, requests do nothing and questions answer
 * false.
 */
#include "platform/jni_google_play_host.h"

#include <string>

#include "engine/platform/log.h"

namespace jni_bridge {

JavaVM* jvm = nullptr;
JNIEnv* thisEnv = nullptr;
jobject thisObj = nullptr;
jclass activityClass = nullptr;

void init(JNIEnv* env, jobject activity) {
  if (env == nullptr || activity == nullptr) return;
  JavaVM* vm = nullptr;
  // These checks come before the old references are released, so a failure here leaves the earlier
  // set-up in place.
  if (env->GetJavaVM(&vm) != JNI_OK) return;
  jclass local_class = env->GetObjectClass(activity);
  if (local_class == nullptr) return;
  if (thisObj != nullptr) env->DeleteGlobalRef(thisObj);
  if (activityClass != nullptr) env->DeleteGlobalRef(activityClass);
  jvm = vm;
  thisEnv = env;
  // The references passed in are valid only during the current native call; global ones last until
  // they are deleted.
  thisObj = env->NewGlobalRef(activity);
  activityClass = static_cast<jclass>(env->NewGlobalRef(local_class));
  env->DeleteLocalRef(local_class);
}

JNIEnv* environment() {
  if (jvm == nullptr || thisObj == nullptr || activityClass == nullptr) return nullptr;
  JNIEnv* env = nullptr;
  // An environment belongs to one thread, so it is asked for on every use instead of reusing the
  // stored thisEnv.
  const jint state = jvm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_EDETACHED) {
    // A thread that was not started by Java has no environment until it is attached.
    if (jvm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      return nullptr;
    }
  } else if (state != JNI_OK) {
    return nullptr;
  }
  thisEnv = env;
  return env;
}

}  // namespace jni_bridge

namespace {

// The exception's own words, for the log; the exception is cleared first, as any further JNI
// call with one pending is an error.
std::string describe_and_clear(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "an exception";
  if (thrown == nullptr) return text;
  jclass type = env->GetObjectClass(thrown);
  jmethodID to_string = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (to_string != nullptr) {
    auto message = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
    // toString() can throw as well; then the default text stays and the exception is cleared
    // below.
    if (!env->ExceptionCheck() && message != nullptr) {
      const char* chars = env->GetStringUTFChars(message, nullptr);
      if (chars != nullptr) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
      }
    }
    if (message != nullptr) env->DeleteLocalRef(message);
  }
  env->ExceptionClear();
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return text;
}

// Looks the method up and runs `call` with it; false when the VM is not there yet, the method
// is missing or the call threw.
template <typename Call>
bool with_method(const char* name, const char* signature, Call call) {
  using namespace jni_bridge;
  JNIEnv* env = environment();
  if (env == nullptr) return false;
  jmethodID method = env->GetMethodID(activityClass, name, signature);
  // A failed lookup leaves an exception pending, which must be cleared before the next JNI call.
  if (method == nullptr) {
    const std::string why = describe_and_clear(env);
    engine::log("the host activity has no method %s%s (%s)", name, signature, why.c_str());
    return false;
  }
  call(env, method);
  // Java exceptions do not unwind C++ code, so the call returns normally and the failure shows
  // only here.
  if (env->ExceptionCheck()) {
    const std::string why = describe_and_clear(env);
    engine::log("the host activity's %s threw %s", name, why.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool JniGooglePlayHost::call_void_function(const char* name, const char* signature) {
  return with_method(name, signature, [](JNIEnv* env, jmethodID method) {
    env->CallVoidMethod(jni_bridge::thisObj, method);
  });
}

bool JniGooglePlayHost::call_bool_function(const char* name) {
  jboolean answer = JNI_FALSE;
  const bool called = with_method(name, "()Z", [&answer](JNIEnv* env, jmethodID method) {
    answer = env->CallBooleanMethod(jni_bridge::thisObj, method);
  });
  // The answer counts only when the call completed, because the value returned by a call that
  // threw means nothing.
  return called && answer == JNI_TRUE;
}

void JniGooglePlayHost::submit_score(int leaderboard, int score) {
  // The signature stands for two ints and no result; it must match the Java method exactly, or the
  // lookup fails and the score is not sent.
  with_method("submitScore", "(II)V", [=](JNIEnv* env, jmethodID method) {
    env->CallVoidMethod(jni_bridge::thisObj, method, static_cast<jint>(leaderboard),
                        static_cast<jint>(score));
  });
}

void JniGooglePlayHost::unlock_achievement(int number) {
  with_method("unlockAchievement", "(I)V", [=](JNIEnv* env, jmethodID method) {
    env->CallVoidMethod(jni_bridge::thisObj, method, static_cast<jint>(number));
  });
}

bool JniGooglePlayHost::achievement_unlocked(int number, int flag) {
  // Captured by reference, which is sound because with_method() runs the lambda before it returns.
  jboolean answer = JNI_FALSE;
  const bool called =
      with_method("achievementUnlocked", "(II)Z", [&](JNIEnv* env, jmethodID method) {
        answer = env->CallBooleanMethod(jni_bridge::thisObj, method, static_cast<jint>(number),
                                        static_cast<jint>(flag));
      });
  return called && answer == JNI_TRUE;
}
