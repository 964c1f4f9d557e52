package org.tumbrix;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

// Runs the library the way the host activity does: BridgeTest <library> shipped|driven <data home>.
// The shipped library is reached through its three native methods; the test build adds the
// game's own operations. Exits non-zero on the first run of failed checks.
public final class BridgeTest {
  private static int failures = 0;

  private static void check(boolean ok, String what) {
    if (!ok) {
      System.err.println("FAILED: " + what);
      failures++;
    }
  }

  private static List<String> asked(TumbrixActivity activity) {
    List<String> questions = new ArrayList<>();
    for (String call : activity.calls) {
      if (call.startsWith("achievementUnlocked(")) questions.add(call);
    }
    return questions;
  }

  private static List<String> reported(TumbrixActivity activity) {
    List<String> reports = new ArrayList<>();
    for (String call : activity.calls) {
      if (call.startsWith("unlockAchievement(")) reports.add(call);
    }
    return reports;
  }

  private static int number(String call) {
    return Integer.parseInt(call.substring(call.indexOf('(') + 1).split("[,)]")[0]);
  }

  private static Set<String> reportsOf(List<Integer> numbers) {
    Set<String> reports = new HashSet<>();
    for (int n : numbers) reports.add("unlockAchievement(" + n + ")");
    return reports;
  }

  // Each achievement reported exactly once.
  private static void checkReportedOnce(TumbrixActivity activity, List<Integer> numbers,
                                        String what) {
    List<String> reports = reported(activity);
    check(reports.size() == numbers.size() && new HashSet<>(reports).equals(reportsOf(numbers)),
          what + ": reported " + reports);
  }

  private static long run(String operation, long first, long second) {
    return BridgeDriver.run(operation, first, second);
  }

  private static long run(String operation) { return run(operation, 0, 0); }

  public static void main(String[] args) {
    final String library = args[0];
    final boolean driven = args[1].equals("driven");
    final String dataHome = args[2];
    System.loadLibrary(library);
    TumbrixActivity activity = new TumbrixActivity();

    // Before initJNI there is no activity to call: nothing arrives and every answer is false.
    activity.platformHolds.add(0);
    activity.syncAchievements();
    if (driven) {
      for (String op : new String[] {"sign_in", "sign_out", "is_signed_in", "show_leaderboard",
                                     "show_achievements", "submit_score", "unlock_achievement",
                                     "achievement_unlocked", "admin_account", "open_gpg_screen",
                                     "missing_method", "locally_unlocked"}) {
        check(run(op, 7, 7) == 0, op + " before initJNI answers false");
      }
    }
    check(activity.calls.isEmpty(), "before initJNI nothing arrives: " + activity.calls);

    check(activity.userPath().equals(dataHome + "/tumbrix/cloudsave"),
          "userPath is the writable folder's cloudsave: " + activity.userPath());

    // The first synchronisation asks about all 37, the table's first with the flag -1.
    activity.initJNI();
    activity.platformHolds.clear();
    activity.syncAchievements();
    List<String> questions = asked(activity);
    check(questions.size() == 37, "a new player's sync asks all 37: " + questions.size());
    List<Integer> numbers = new ArrayList<>();
    for (int i = 0; i < questions.size(); ++i) {
      String question = questions.get(i);
      numbers.add(number(question));
      check(question.endsWith(i == 0 ? ",-1)" : ",0)"), "flag of question " + i + ": " + question);
    }
    check(new HashSet<>(numbers).size() == 37, "37 different service numbers");
    check(reported(activity).isEmpty(), "nothing unlocked, nothing reported");

    // What the platform holds is unlocked here and reported once.
    List<Integer> held = Arrays.asList(numbers.get(0), numbers.get(36));
    activity.platformHolds.addAll(held);
    activity.calls.clear();
    activity.syncAchievements();
    check(asked(activity).size() == 37, "still asks all 37");
    checkReportedOnce(activity, held, "the pulled two");

    // Afterwards only the locked ones are asked.
    activity.calls.clear();
    activity.syncAchievements();
    questions = asked(activity);
    check(questions.size() == 35, "asks only the 35 locked ones: " + questions.size());
    for (String question : questions) {
      check(!held.contains(number(question)), "asked about an unlocked one: " + question);
      check(question.endsWith(",0)"), "position 0 is unlocked here, so no flag -1: " + question);
    }
    checkReportedOnce(activity, held, "the two again");

    // initJNI with another activity: the calls go to the new one.
    TumbrixActivity second = new TumbrixActivity();
    second.initJNI();
    second.platformHolds.addAll(numbers);
    activity.calls.clear();
    second.syncAchievements();
    check(activity.calls.isEmpty(), "the first activity hears nothing after initJNI again");
    check(asked(second).size() == 35, "the second activity is asked: " + asked(second).size());
    checkReportedOnce(second, numbers, "everything pulled");
    if (driven) check(run("locally_unlocked") == 37, "all 37 unlocked here");

    // With everything unlocked nothing is asked and all 37 are reported once.
    second.calls.clear();
    second.syncAchievements();
    check(asked(second).isEmpty(), "everything unlocked: nothing asked");
    checkReportedOnce(second, numbers, "everything unlocked");

    // A Java exception is cleared on the way back: the next call works as usual.
    second.throwFrom = "unlockAchievement";
    second.calls.clear();
    second.syncAchievements();
    check(reported(second).size() == 37, "each report reached Java and threw");
    second.throwFrom = "";
    second.calls.clear();
    second.syncAchievements();
    checkReportedOnce(second, numbers, "after the exceptions");

    if (driven) checkOperations(second);

    if (failures > 0) {
      System.err.println(failures + " checks failed");
      System.exit(1);
    }
    System.out.println("bridge test passed");
  }

  // Every operation of the game reaches its Java method with the right arguments.
  private static void checkOperations(TumbrixActivity host) {
    host.calls.clear();
    run("sign_in");
    run("sign_out");
    host.signedIn = false;
    check(run("is_signed_in") == 0, "signed out");
    host.signedIn = true;
    check(run("is_signed_in") == 1, "signed in");
    run("show_leaderboard");
    run("show_achievements");
    run("submit_score", 0, (1L << 32) + 7);
    run("submit_score", 100, 2147483648L);
    run("unlock_achievement", 50000, 0);
    host.platformHolds.clear();
    check(run("achievement_unlocked", 9, -1) == 0, "not held");
    host.platformHolds.add(9);
    check(run("achievement_unlocked", 9, 0) == 1, "held");
    host.developer = false;
    check(run("admin_account") == 0, "a player's account");
    host.developer = true;
    check(run("admin_account") == 1, "the developer's account");
    run("open_gpg_screen");
    List<String> expected = Arrays.asList("startSignInIntent", "signOut", "isSignedIn",
        "isSignedIn", "showLeaderboards", "showAchievements", "submitScore(0,7)",
        "submitScore(100,-2147483648)", "unlockAchievement(50000)", "achievementUnlocked(9,-1)",
        "achievementUnlocked(9,0)", "admin_account", "admin_account", "openGpgScreen");
    check(host.calls.equals(expected), "the calls: " + host.calls);

    // A method the activity lacks is logged and cleared; a throwing one answers false.
    check(run("missing_method") == 0, "a missing method is not called");
    host.throwFrom = "isSignedIn";
    check(run("is_signed_in") == 0, "a throwing isSignedIn answers false");
    host.throwFrom = "";
    check(run("is_signed_in") == 1, "and the next call works");
  }
}
