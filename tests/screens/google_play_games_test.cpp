// The online-games screen's layout and late sign-in, and the menu's online-services buttons.
#include "screens/google_play_games.h"

#include <memory>
#include <string>
#include <vector>

#include "flow/screen_factories.h"
#include "platform/google_play_manager.h"
#include "progress/user_manager.h"
#include "screen_fixture.h"
#include "screens/main_menu.h"
#include "ui_kit/info_bar.h"

namespace {

// A host whose sign-in completes at once or only later, as the test says; it records each call.
class SignInHost : public GooglePlayHost {
 public:
  // The log belongs to the test and is only referenced here, so it has to outlive every call made
  // on the host.
  explicit SignInHost(std::vector<std::string>& calls) : calls(calls) {}
  // The request is logged even when it does not complete; the signed-in state then stays as it was
  // until the test changes it.
  void start_sign_in() override {
    calls.push_back("sign in");
    if (sign_in_completes) signed_in = true;
  }
  void sign_out() override {
    calls.push_back("sign out");
    signed_in = false;
  }
  // Questions about state leave no entry in the log, so tests can compare the whole list with the
  // exact actions they expect.
  bool is_signed_in() override { return signed_in; }
  void show_leaderboards() override { calls.push_back("leaderboards"); }
  void show_achievements() override { calls.push_back("achievements"); }
  // Scores and unlocks are dropped without an entry, as these cases are only about what the
  // buttons ask for.
  void submit_score(int, int) override {}
  void unlock_achievement(int) override {}
  bool achievement_unlocked(int, int) override { return false; }
  bool admin_account() override { return false; }
  void open_gpg_screen() override { calls.push_back("platform screen"); }

  std::vector<std::string>& calls;
  bool signed_in = false;
  bool sign_in_completes = true;
};

class GooglePlayGamesTest : public ScreenFixture {
 protected:
  // The base goes first, so the host is installed into a game that is already set up. Ownership
  // moves to the manager, and the plain pointer is kept so that a test can change the host's state
  // afterwards.
  void SetUp() override {
    ScreenFixture::SetUp();
    auto owned = std::make_unique<SignInHost>(calls);
    host = owned.get();
    GooglePlayManager::get_instance()->set_host(std::move(owned));
  }

  // Goes through the registered factory, as the game does, so a screen that was never registered
  // fails here. Each call builds a new screen.
  GooglePlayGames* open() {
    EXPECT_TRUE(ScreenFactories::google_play) << "start-up registers the screen";
    return show(dynamic_cast<GooglePlayGames*>(ScreenFactories::google_play()));
  }

  std::vector<std::string> calls;
  SignInHost* host = nullptr;
};

// The open screen keeps offering the sign-in while the request is pending. Once the host reports
// success, a newly opened screen reads the new state and offers to sign out.
TEST_F(GooglePlayGamesTest, ASignInThatCompletesLaterShowsOnTheNextEntry) {
  host->sign_in_completes = false;
  GooglePlayGames* screen = open();
  EXPECT_NE(screen->get_info_bar(), nullptr) << "the info bar with its back button";
  press(screen, "Sign in");
  EXPECT_EQ(calls, std::vector<std::string>{"sign in"});
  EXPECT_EQ(button_labels(screen), std::vector<std::string>{"Sign in"});

  // Changed directly on the host, as a sign-in that finishes in the background would do, without a
  // call to the screen.
  host->signed_in = true;
  EXPECT_EQ(button_labels(open()), std::vector<std::string>{"Sign out"});
}

TEST_F(GooglePlayGamesTest, ButtonIsCentredAndSizedAsOneOfTwo) {
  GooglePlayGames* screen = open();
  ASSERT_EQ(screen->get_nodes().size(), 1u);
  auto* only = dynamic_cast<MenuButton*>(screen->get_nodes()[0]);
  ASSERT_NE(only, nullptr);
  const engine::Vec2 centre = centre_of(only->get_button());
  // The middle of the layer is converted to world space, where the button's centre is given too.
  const engine::Vec2 middle = screen->convertToWorldSpace(
      engine::Vec2(screen->layer_size.width / 2, screen->layer_size.height / 2));
  EXPECT_NEAR(centre.x, middle.x, 1.0f);
  EXPECT_NEAR(centre.y, middle.y, 1.0f);
  const engine::Rect box = only->get_button()->getBoundingBox();
  // The bounding box is in the coordinates of the surrounding menu button, so that node's scale
  // still has to be applied. The limits are a third of the layer's width and a quarter of its
  // height: on a layer 900 wide the button may take 300.
  EXPECT_LE(box.size.width * only->getScaleX(), screen->layer_size.width / 3 + 0.5f);
  EXPECT_LE(box.size.height * only->getScaleY(), screen->layer_size.height * 0.25f + 0.5f);
}

// The controller button's way to this screen is a main menu case.
TEST_F(GooglePlayGamesTest, MenuCornerButtonsShowTheHostsLeaderboardsAndAchievements) {
  // Without this the tutorial could open over the menu, and the running layer would not be the
  // menu.
  UserManager::set_tutorial_completed(true);
  ASSERT_TRUE(SceneManager::main_menu_scene());
  step(2);
  auto* menu = dynamic_cast<MainMenu*>(SceneManager::get_running_layer());
  ASSERT_NE(menu, nullptr);
  // The picture-only buttons of the top-right corner, from the top down.
  std::vector<MenuButton*> corner;
  for (MenuButton* found : all<MenuButton>(menu)) {
    // These buttons carry no text, and the empty label is what tells them apart from the column.
    if (found->get_label()->getString().empty()) corner.push_back(found);
  }
  ASSERT_EQ(corner.size(), 3u);

  tap(corner[0]->get_button());
  // The third button is left alone here because it opens a screen of the game, while these two
  // only call the host.
  tap(corner[1]->get_button());
  EXPECT_EQ(calls, (std::vector<std::string>{"leaderboards", "achievements"}));
  // Neither call pushes a scene, so the menu is still the running layer.
  EXPECT_EQ(SceneManager::get_running_layer(), menu);
}

}  // namespace
