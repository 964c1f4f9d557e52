// The options screen: which buttons an account sees, confirmed resets, the switches and sliders
// that act at once, the labels, the preference list, and the developer tools' cloud buttons
// that must never let a failure out of a touch handler.
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/platform/file_utils.h"
#include "engine/ui/page_view.h"
#include "flow/error_popup.h"
#include "persistence/cloud_save.h"
#include "persistence/preference_manager.h"
#include "platform/google_play_manager.h"
#include "platform/local_google_play_host.h"
#include "presentation/audio_manager.h"
#include "progress/user_manager.h"
#include "screen_fixture.h"
#include "ui_kit/checkbox.h"
#include "presentation/asset_manager.h"
#include "support/headless_director.h"
#include "support/window_box.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/text_box.h"

namespace {

// Indices into the five pages, 0 to 4. The tests below also use 0 for the volume sliders, 1 for
// the switches and 4 for the preference list as plain numbers.
constexpr int kButtonPage = 2;
constexpr int kAdvancedPage = 3;

// Opens the options on a chosen page and finds their controls by type and label. The settings
// behind them live in singletons, so a test prepares those before open() and can check them after
// a press without going through the screen.
class OptionsTest : public ScreenFixture {
 protected:
  OptionsScreen* open(int page = 0) {
    OptionsScreen* options = OptionsScreen::create();
    if (options == nullptr) return nullptr;
    // Set before the screen is shown, so that it first appears on the wanted page.
    options->set_page(page);
    return show(options);
  }
  engine::Node* page(OptionsScreen* options, int index) {
    // Asks the screen for its page view each time, since some settings make it build a new one.
    return options->get_page_view()->getPage(index);
  }
  static std::vector<std::string> expected_with_tutorial(std::vector<std::string> rest) {
    // Works on its own copy of the list and puts the tutorial first, where the page shows it. The
    // lists are compared in order, so a button in the wrong place fails too.
    if (OptionsScreen::tutorial_available()) rest.insert(rest.begin(), "Replay Tutorial");
    return rest;
  }
  // The message on screen; it is then let go by, as a player waits for it to leave.
  static std::string popup_text(engine::Node* screen) {
    // The text is copied out before the wait, because the popups found here are gone once it ends.
    auto popups = all<ErrorPopup>(screen);
    std::string text =
        popups.empty() ? "" : popups.back()->get_text_box()->get_label()->getString();
    test_support::wait(ErrorPopup::lifetime_seconds + 1.0f);
    // With no popup left over, the next call can't mistake an old message for a new one.
    EXPECT_TRUE(all<ErrorPopup>(screen).empty());
    return text;
  }
  static MySlider* slider(engine::Node* page, const std::string& prefix) {
    for (MySlider* found : all<MySlider>(page)) {
      // Matches only at the start of the label, because some sliders write their value behind the
      // name, as in "Font Size: 100%". If none matches, the caller gets null.
      if (found->get_label()->getString().rfind(prefix, 0) == 0) return found;
    }
    return nullptr;
  }
  static void release_at(MySlider* slider, int value) {
    // The inner slider counts from its own zero, so the offset between shown value and position is
    // taken off first. If 100 is shown at position 95, the offset is 5 and a wanted 40 becomes
    // position 35.
    slider->get_slider()->setPercent(value - (slider->get_value() - slider->get_percent()));
    // No finger moves the slider here, so its two handlers are called by hand in the order of a
    // real drag: first the new position is taken up, then the release applies the setting.
    slider->update();
    slider->on_release();
  }
};

TEST_F(OptionsTest, TheButtonPageShowsDeveloperToolsAndStagedResetsOnlyWhenTheyApply) {
  const std::vector<std::string> resets = {"Reset Stats", "Reset Bonuses", "Reset Level"};
  OptionsScreen* options = open(kButtonPage);
  EXPECT_EQ(button_labels(page(options, kButtonPage)), expected_with_tutorial(resets));
  EXPECT_EQ(options->get_page_view()->getPageCount(), 5);

  StoreManager::get_instance()->unlock_mode(3);
  // Each change to the account is followed by a new screen, whose buttons are then compared from
  // the start.
  options = open(kButtonPage);
  EXPECT_EQ(
      button_labels(page(options, kButtonPage)),
      expected_with_tutorial({"Reset Puzzle mode", "Reset Stats", "Reset Bonuses", "Reset Level"}));

  StoreManager::get_instance()->unlock_mode(4);
  // The host created with true is what brings in the developer tools, from "Puzzle 12" to "Toggle
  // Debug Stats".
  GooglePlayManager::get_instance()->set_host(std::make_unique<LocalGooglePlayHost>(true));
  options = open(kButtonPage);
  EXPECT_EQ(button_labels(page(options, kButtonPage)),
            expected_with_tutorial({"Puzzle 12", "Combo 12", "Lock Modes", "Lock HC Modes",
                                    "Cloud Save", "Cloud Load", "50k", "EZ Money",
                                    "Toggle Debug Stats", "Reset Puzzle mode", "Reset Combo mode",
                                    "Reset Stats", "Reset Bonuses", "Reset Level"}));
}

// The button page's boxes are wider than the button picture; long labels ("Reset Puzzle mode",
// "Toggle Debug Stats") used to shrink to a sliver on one line of a 16:9 button.
TEST_F(OptionsTest, EveryLabelOnTheButtonPageReadsAtThePhoneSizeInEveryTheme) {
  using test_support::window_box;
  StoreManager::get_instance()->unlock_mode(3);
  StoreManager::get_instance()->unlock_mode(4);
  GooglePlayManager::get_instance()->set_host(std::make_unique<LocalGooglePlayHost>(true));
  test_support::set_window(engine::Size(432, 768));
  // 150 is the upper end of the font size setting, so labels are under the greatest pressure here.
  PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", 150);
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    AssetManager::get_instance()->apply_theme(theme.id);
    OptionsScreen* options = open(kButtonPage);
    const auto buttons = all<MenuButton>(page(options, kButtonPage));
    // The nine developer tools, two staged resets, three plain resets and the tutorial. A new
    // button on this page changes the number.
    ASSERT_EQ(buttons.size(), 15u);
    for (MenuButton* button : buttons) {
      engine::Label* label = button->get_label();
      SCOPED_TRACE(label->getString());
      // Measured per line, so that wrapping counts in a label's favour: 36 high on two lines gives
      // 18 and passes.
      const float line = label->height() / static_cast<float>(label->getStringNumLines());
      EXPECT_GE(line, 14.0f);
      const test_support::Box face = window_box(button->get_button());
      const test_support::Box text = window_box(label);
      EXPECT_TRUE(text.inside(face));
      // The text must keep clear of the button's edges as well as lie inside them: on a face 200
      // wide and 60 high it may take up 152 by 36.
      EXPECT_LE(text.right - text.left, 0.76f * (face.right - face.left));
      EXPECT_LE(text.top - text.bottom, 0.6f * (face.top - face.bottom));
    }
  }
}

TEST_F(OptionsTest, ReplayTutorialStartsTheTutorialOverTheOptions) {
  ASSERT_TRUE(OptionsScreen::tutorial_available());
  OptionsScreen* options = open(kButtonPage);
  press(options, "Replay Tutorial");
  step(2);
  // Mode 0 is the tutorial.
  EXPECT_TRUE(SceneManager::mode_is_running(0));
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u) << "pushed over the options";
}

TEST_F(OptionsTest, AResetActsOnlyOnYes) {
  // The reset button for a staged mode exists only while that mode is owned.
  StoreManager::get_instance()->unlock_mode(3);
  UserManager::set_mode_difficulty(3, 5);
  OptionsScreen* options = open(kButtonPage);
  press(options, "Reset Puzzle mode");
  press(options, "No");
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 5);
  EXPECT_EQ(button(options, "No"), nullptr) << "the question went away";

  // Asked a second time on the same screen, which also shows that "No" leaves the button working.
  press(options, "Reset Puzzle mode");
  press(options, "Yes");
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 0);
}

TEST_F(OptionsTest, DeveloperToolsActAndCloudFailuresAreToldNotThrown) {
  GooglePlayManager::get_instance()->set_host(std::make_unique<LocalGooglePlayHost>(true));
  OptionsScreen* options = open(kButtonPage);
  press(options, "Puzzle 12");
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 12);
  press(options, "50k");
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), 50000);
  press(options, "Toggle Debug Stats");
  EXPECT_TRUE(engine::Director::getInstance()->isDisplayStats());
  press(options, "Toggle Debug Stats");
  EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());

  // Start-up connects the buttons to the cloud file.
  press(options, "Cloud Load");
  // Nothing has been saved yet, so the first load has no file to read and must report that instead
  // of throwing.
  EXPECT_EQ(popup_text(options), "Cloud Load failed: can't find file");
  press(options, "Cloud Save");
  EXPECT_EQ(popup_text(options), "Cloud Save done");
  EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(CloudSave::file_path()));
  press(options, "Cloud Load");
  EXPECT_EQ(popup_text(options), "Cloud Load done");
  // The save was made after "50k", so loading it has to bring back the same balance.
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), 50000);

  // Takes both actions away. A button without an action must still answer with a message.
  OptionsScreen::CloudActions::reset();
  press(options, "Cloud Load");
  EXPECT_EQ(popup_text(options), "Cloud Load: the cloud save is not available");
  // An exception derived from std::exception adds its own text to the message.
  OptionsScreen::CloudActions::load = [] { throw std::runtime_error("save corrupted"); };
  press(options, "Cloud Load");
  EXPECT_EQ(popup_text(options), "Cloud Load failed: save corrupted");
  // An int carries no text and is not caught as std::exception, so the handler needs a catch for
  // everything else and the message ends at "failed".
  OptionsScreen::CloudActions::load = [] { throw 42; };
  press(options, "Cloud Load");
  EXPECT_EQ(popup_text(options), "Cloud Load failed");
  bool saved = false;
  OptionsScreen::CloudActions::save = [&saved] { saved = true; };
  press(options, "Cloud Save");
  EXPECT_TRUE(saved);
  EXPECT_EQ(popup_text(options), "Cloud Save done");
}

TEST_F(OptionsTest, InfoBarSwitchAddsAndRemovesTheBarAtOnceOnTheSamePage) {
  OptionsScreen* options = open(1);
  ASSERT_TRUE(options->is_info_bar_shown());
  // The height without the bar: the page view must fill it exactly once the bar is off, and stay
  // below it while the bar is shown.
  const float full = options->window_size.height;
  auto boxes = all<tumbrix::Checkbox>(page(options, 1));
  ASSERT_EQ(boxes.size(), 3u) << "no blocker bought: no same-type switch";
  EXPECT_EQ(boxes[2]->get_label()->getString(), "Info Bar");
  tap(boxes[2]->get_box());
  EXPECT_FALSE(PreferenceManager::get_instance()->get_preference<bool>("InfoBarEnabled"));
  EXPECT_FALSE(options->is_info_bar_shown());
  EXPECT_EQ(options->get_info_bar(), nullptr);
  EXPECT_FLOAT_EQ(options->layer_size.height, full);
  EXPECT_FLOAT_EQ(options->get_page_view()->getContentSize().height, full);
  EXPECT_EQ(options->get_page_view()->getCurrentPageIndex(), 1);

  // Looked up again, because the boxes found earlier belong to the page as it was before the
  // switch.
  boxes = all<tumbrix::Checkbox>(page(options, 1));
  tap(boxes[2]->get_box());
  EXPECT_TRUE(options->is_info_bar_shown());
  EXPECT_NE(options->get_info_bar(), nullptr);
  EXPECT_LT(options->get_page_view()->getContentSize().height, full);
}

TEST_F(OptionsTest, TheSameTypeSwitchAppearsOnceTheBlockerIsOwned) {
  StoreManager::get_instance()->unlock_same_type_blocker();
  OptionsScreen* options = open(1);
  auto boxes = all<tumbrix::Checkbox>(page(options, 1));
  // The extra switch goes to the end, so "Info Bar" keeps index 2 in either case.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3]->get_label()->getString(), "Forbid swapping same types");
}

TEST_F(OptionsTest, SoundSliderAtZeroMutesTheEffectsAndTheInfoBarShowsIt) {
  OptionsScreen* options = open();
  MySlider* sound = slider(page(options, 0), "Sound Volume");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->get_value(), 100);
  ASSERT_NE(options->get_info_bar(), nullptr);
  // The bar's sound switch is bound to "SoundMuted": checked means muted.
  EXPECT_FALSE(options->get_info_bar()->get_sound_switch()->is_selected());
  // The slider's release has to reach three places: the volume, the stored "SoundMuted" and the
  // switch in the bar.
  release_at(sound, 0);
  EXPECT_EQ(AudioManager::get_sound_volume(), 0.0f);
  EXPECT_TRUE(PreferenceManager::get_instance()->get_preference<bool>("SoundMuted"));
  // The bar is fetched from the screen again and not kept from before the release.
  ASSERT_NE(options->get_info_bar(), nullptr);
  EXPECT_TRUE(options->get_info_bar()->get_sound_switch()->is_selected()) << "shows muted";
  EXPECT_EQ(sound->get_label()->getString(), "Sound Volume") << "no value in the label";

  // Leaving zero lifts the mute by itself. 40 of 100 becomes volume 0.4, which is compared with
  // float tolerance, unlike the exact zero above.
  release_at(sound, 40);
  EXPECT_FLOAT_EQ(AudioManager::get_sound_volume(), 0.4f);
  EXPECT_FALSE(PreferenceManager::get_instance()->get_preference<bool>("SoundMuted"));
  EXPECT_FALSE(options->get_info_bar()->get_sound_switch()->is_selected());
}

TEST_F(OptionsTest, AdvancedSlidersReadTheirSettingsClampedToTheirRanges) {
  struct Case {
    const char* file;
    std::vector<std::string> labels;
  };
  // The empty file gives the defaults. The second file is out of range everywhere: speed 0 rises
  // to 5, while header 900 and font size 5000 drop to 50 and 150.
  const Case cases[] = {
      {"{}", {"Animation Speed: 100%", "Min Header Height: 20%", "Font Size: 100%"}},
      {"{\"AnimationSpeed\": 0, \"HeaderPercentage\": 900, \"FontSizePercentage\": 5000}",
       {"Animation Speed: 5%", "Min Header Height: 50%", "Font Size: 150%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writable().write(PreferenceManager::file_name, c.file);
    // Drops the settings already in memory, so that the next use reads the file just written. The
    // file must therefore be in place before the screen opens.
    PreferenceManager::destroy_instance();
    OptionsScreen* options = open(kAdvancedPage);
    std::vector<std::string> labels;
    for (MySlider* found : all<MySlider>(page(options, kAdvancedPage))) {
      labels.push_back(found->get_label()->getString());
    }
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(OptionsTest, ReleasingTheFontSizeRebuildsTheScreenOnTheAdvancedPage) {
  OptionsScreen* options = open(kAdvancedPage);
  // Marks the present page view. A rebuilt one won't carry the tag, which is surer than comparing
  // pointers, as a new object may get the old address.
  options->get_page_view()->setTag(777);
  MySlider* font = slider(page(options, kAdvancedPage), "Font Size: ");
  ASSERT_NE(font, nullptr);
  // Kept as a number, because the label itself does not survive the rebuild.
  const float old_height = font->get_label()->height();
  release_at(font, 150);
  EXPECT_EQ(PreferenceManager::get_instance()->get_preference<int>("FontSizePercentage"), 150);
  step(2);
  ASSERT_NE(options->get_page_view()->getTag(), 777) << "rebuilt";
  EXPECT_EQ(options->get_page_view()->getCurrentPageIndex(), kAdvancedPage);
  MySlider* rebuilt = slider(page(options, kAdvancedPage), "Font Size: ");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->get_label()->getString(), "Font Size: 150%");
  // The new label must be clearly larger, not just different: an old height of 20 calls for more
  // than 24.
  EXPECT_GT(rebuilt->get_label()->height(), old_height * 1.2f);
}

TEST_F(OptionsTest, ThePreferenceListShowsEveryStoredMemberInKeyOrder) {
  // 0.5 has an exact binary form, so it is written out as "0.5" without stray digits.
  PreferenceManager::get_instance()->set_preference<float>("MusicVolume", 0.5f);
  OptionsScreen* options = open(4);
  auto items = all<StatItem>(page(options, 4));
  const json& document = PreferenceManager::get_instance()->get_stored().get_document();
  // Stops the test on a mismatch, since the loop below indexes the items by the document's
  // members.
  ASSERT_EQ(items.size(), document.size());
  std::size_t i = 0;
  for (const auto& [key, value] : document.items()) {
    EXPECT_EQ(items[i]->get_name()->getString(), key);
    // The list shows values as JSON text, so a string would appear with its quotes.
    EXPECT_EQ(items[i]->get_value()->getString(), value.dump());
    ++i;
  }
  // Fixed names for both ends, because the loop alone only proves that the list follows the
  // document, whatever its order.
  EXPECT_EQ(items.front()->get_name()->getString(), "AnimationSpeed");
  EXPECT_EQ(items.back()->get_name()->getString(), "Theme");
}

TEST_F(OptionsTest, ASwipeThatStartsOnThePreferenceListStillTurnsThePage) {
  OptionsScreen* options = open(4);
  auto items = all<StatItem>(page(options, 4));
  ASSERT_FALSE(items.empty());
  const engine::Vec2 start = centre_of(items.front());
  // Drags to the right over 60 % of the width in 12 moves. A rightward swipe turns back a page,
  // from 4 to 3; page 4 is the last one, so there is none to turn to the other way.
  test_support::drag(start, start + engine::Vec2(options->layer_size.width * 0.6f, 0), 12);
  // Gives the page time to finish its slide before the index is read.
  test_support::wait(1.0f);
  EXPECT_EQ(options->get_page_view()->getCurrentPageIndex(), 3);
}

}  // namespace
