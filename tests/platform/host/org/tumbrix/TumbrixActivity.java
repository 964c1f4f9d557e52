package org.tumbrix;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

// Stands in for the phone's host activity: the same class name the library's native methods are
// bound to, and every method the library calls. Each call is recorded; the answers are what the
// test sets, and the method named in throwFrom throws instead.
public class TumbrixActivity {
  public native void initJNI();
  public native String userPath();
  public native void syncAchievements();

  public final List<String> calls = new ArrayList<>();
  public boolean signedIn = false;
  public boolean developer = false;
  public final Set<Integer> platformHolds = new HashSet<>();
  public String throwFrom = "";

  private void record(String call) {
    calls.add(call);
    String name = call.contains("(") ? call.substring(0, call.indexOf('(')) : call;
    if (name.equals(throwFrom)) throw new IllegalStateException("host refused " + name);
  }

  public void startSignInIntent() { record("startSignInIntent"); }
  public void signOut() { record("signOut"); }
  public boolean isSignedIn() { record("isSignedIn"); return signedIn; }
  public void showLeaderboards() { record("showLeaderboards"); }
  public void showAchievements() { record("showAchievements"); }
  public void submitScore(int leaderboard, int score) {
    record("submitScore(" + leaderboard + "," + score + ")");
  }
  public void unlockAchievement(int number) { record("unlockAchievement(" + number + ")"); }
  public boolean achievementUnlocked(int number, int flag) {
    record("achievementUnlocked(" + number + "," + flag + ")");
    return platformHolds.contains(number);
  }
  public boolean admin_account() { record("admin_account"); return developer; }
  public void openGpgScreen() { record("openGpgScreen"); }
}
