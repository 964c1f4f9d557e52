#include "mode_fixture.h"
#include "modes/level_tutorial.h"
#include "modes/tutorial_popup.h"
#include "ui_kit/menu_button.h"
#include "engine/ui/button.h"
#include <iostream>

namespace {

class TutorialTest : public ModeFixture {
 protected:
  LevelTutorial* start_tutorial() {
    start_base();
    EXPECT_TRUE(SceneManager::tutorial_scene());
    step(1);
    return dynamic_cast<LevelTutorial*>(running());
  }
  static void press_continue(LevelTutorial* t) {
    const TutorialStep* s = t->current_step();
    MenuButton* b = s->popup->get_continue_button();
    engine::Vec2 p = b->get_button()->convertToWorldSpace(engine::Vec2(b->get_button()->getContentSize().width/2, b->get_button()->getContentSize().height/2));
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->dispatchTouch(engine::TouchPhase::Began, p);
    step(1);
    d->dispatchTouch(engine::TouchPhase::Ended, p);
    step(2);
  }
};

TEST_F(TutorialTest, Explore) {
  LevelTutorial* t = start_tutorial();
  ASSERT_NE(t, nullptr);
  int n = 0;
  while (t->current_step() && n < 20) {
    ++n;
    const TutorialStep* s = t->current_step();
    std::cout << "step " << n << " cells " << s->has_cells << " " << s->first_cell.row << "," << s->first_cell.column << " " << s->second_cell.row << "," << s->second_cell.column << "\n";
    for (auto& r : board(*t)) std::cout << r << "\n";
    std::cout << "swaps " << t->get_calculator().swaps_left << "\n";
    if (!s->has_cells) press_continue(t);
    else if (s->is_tap()) { auto c = s->first_cell; ModeFixture::swap(c.row, c.column, c.row, c.column); wait(0.5); settle(); }
    else { ModeFixture::swap(s->first_cell.row, s->first_cell.column, s->second_cell.row, s->second_cell.column); wait(0.5); settle(); }
    step(2);
  }
  std::cout << "left " << t->steps_left() << "\n";
}

}  // namespace
