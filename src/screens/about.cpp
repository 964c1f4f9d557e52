#include "screens/about.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"

About* About::create() {
  auto* about = new About();
  if (!about->init()) {
    about->release();
    return nullptr;
  }
  about->autorelease();
  return about;
}

bool About::init() {
  if (!MyLayer::init()) return false;
  // The screen's picture behind the credits: on the bare window the theme's dark text is lost.
  create_background("background");
  create_view();
  return true;
}

std::vector<StatItem*> About::create_about_list() {
  return {StatItem::create_title("Credits"),
          StatItem::create_with_string("Programming", programmers), StatItem::create_empty()};
}

void About::create_view() {
  StatList* list = StatList::create(create_about_list(),
                                    engine::Size(layer_size.width, static_cast<float>(font_size())),
                                    StatList::edge_padding(layer_size.width));
  // A short list still hangs from the top, not from the bottom of a taller view.
  const float inner = std::max(list->height() + 2 * margin.y, layer_size.height);
  engine::ui::ScrollView* view = create_scroll_view(layer_size.width, layer_size.height, inner);
  view->getInnerContainer()->addChild(list);
  list->positionBelow(engine::Vec2(layer_size.width * 0.5f, inner), margin.y);
  view->jumpToTop();
  view->setPosition(centerTop());
  addChild(view);
}
