#include "level/level.h"

#include "board/playing_field.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/clipping_rect_node.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "level/congratulate_label.h"
#include "level/header.h"
#include "level/level_hooks.h"
#include "level/level_save_manager.h"
#include "persistence/preference_manager.h"
#include "persistence/save_game.h"
#include "persistence/save_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "ui_kit/self_destroying_popup.h"
#include "ui_kit/text_box.h"

Level::Level(const LevelData& data, const LevelBools& bools)
    : MyLayer(false), data(data), bools(bools) {
  congratulations_enabled =
      PreferenceManager::get_instance()->get_preference<bool>("CongratulateLabelEnabled");
}

bool Level::init_layer() {
  if (!MyLayer::init()) return false;
  init_touch();
  return true;
}

bool Level::init() {
  if (!init_layer() || !create_nodes()) return false;
  generate_blocks();
  prepare_and_start();
  return true;
}

bool Level::init_with_save(const SaveGame& save) {
  // A record whose board does not fit the level's size cannot be shown; the caller starts anew.
  if (!BlockVector::layout_fits(data.width, data.height, save.field.board)) return false;
  if (!init_layer() || !create_nodes()) return false;
  const SaveField& saved = save.field;
  field->set_checking_modes(saved.line_checking[0], saved.line_checking[1], saved.line_checking[2],
                            saved.line_checking[3]);
  field->blocks_to_break = saved.line_length;
  field->generator.set_x(static_cast<uint32_t>(save.data.random_state));
  field->determine_block_side();
  static_cast<BlockVector&>(*field) = BlockVector(data.width, data.height, saved.board);
  field->init_blocks();
  calculator = save.data.score_save;
  // The header was filled from the fresh calculator; it shows the restored numbers from the start.
  header->update_strings();
  header->set_time(data.time_left);
  prepare_and_start();
  return true;
}

// The level claims a touch only while it accepts moves, so it replaces the screen base's
// listeners, which claim every touch, with its own.
void Level::init_touch() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->removeEventListenersForTarget(this);
  touch_listener = engine::EventListenerTouchOneByOne::create();
  touch_listener->setSwallowTouches(true);
  touch_listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    return on_touch_began(convertToNodeSpace(touch->getLocation()));
  };
  touch_listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
    on_touch_ended(convertToNodeSpace(touch->getLocation()));
  };
  touch_listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
    touch_claimed = false;
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touch_listener, this);
  // The back key keeps the screen base's behaviour.
  key_listener = engine::EventListenerKeyboard::create();
  key_listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) on_back_key();
  };
  dispatcher->addEventListenerWithSceneGraphPriority(key_listener, this);
}

// A level without its header or board cannot be played: the level is not made (the factories'
// callers go on without it) instead of running on a null part.
bool Level::create_nodes() {
  create_background("levelBG");
  create_congratulate_label();
  return create_header_and_field();
}

void Level::create_congratulate_label() {
  if (congratulations_enabled) congratulate_label = CongratulateLabel::create(this);
}

float Level::available_height() const { return layer_size.height - margin_top - margin_bottom; }

void Level::calculate_header_and_field_dimensions(float& width, float& field_height,
                                                  float& header_height) const {
  const float border =
      ACTIVE_THEME()->get_value<float>("headerBorderPercentage") * available_height();
  const float tall = bools.top_visible ? 2.0f : 1.0f;
  width = inner_size.width;
  field_height = width / static_cast<float>(data.width) * static_cast<float>(data.height) * tall;
  header_height = available_height() - field_height - border;
  const float minimum = static_cast<float>(PreferenceManager::get_instance()->get_preference<int>(
                            "HeaderPercentage")) /
                        100.0f * layer_size.height;
  if (header_height < minimum) {
    header_height = minimum;
    field_height = available_height() - header_height - border;
    width =
        field_height / (static_cast<float>(data.height) * tall) * static_cast<float>(data.width);
  }
}

bool Level::create_header_and_field() {
  float width = 0, field_height = 0, header_height = 0;
  calculate_header_and_field_dimensions(width, field_height, header_height);
  if (!create_header(header_height)) {
    engine::log("Level: the header cannot be made (its font cannot be read)");
    return false;
  }
  return create_field(width, field_height);
}

bool Level::create_header(float h) {
  header = Header::create(&calculator);
  if (!header) return false;
  size_and_position_header(h);
  addChild(header, 2);
  init_header();
  calculator.update();
  calculator.reset();
  header->update_strings();
  return true;
}

float Level::banner_top() const { return header ? header->bottomEdge() : top; }

void Level::size_and_position_header(float h) {
  header->set_dimensions(inner_size.width, h);
  header->positionBelow(engine::Vec2(get_layer_centre().x, layer_size.height), margin_top);
}

bool Level::create_field(float w, float h) {
  field = PlayingField::create(data.width, data.height, engine::Size(w, h),
                               static_cast<SwappingMode>(data.swapping_mode));
  if (!field) return false;
  // Blocks falling in from the reservoir, and blocks flung out by special effects, are seen only
  // on the board itself, never over the header or the margins.
  board_clip = engine::ClippingRectangleNode::create();
  board_clip->setAnchorPoint(engine::Vec2(0, 0));
  board_clip->setPosition(0, 0);
  board_clip->setContentSize(getContentSize());
  addChild(board_clip, 1);
  board_clip->addChild(field);
  position_field();
  init_field();
  return true;
}

void Level::position_field() {
  field->setAnchorPoint(engine::Vec2(0.5f, 0));
  field->setPosition(get_layer_centre().x, margin_bottom);
  if (board_clip) board_clip->setClippingRegion(field->getBoundingBox());
}

void Level::prepare_and_start() {
  AudioManager::play_music("level", true);
  cascading = false;
  scheduleUpdate();
  resume_play();
}

void Level::update(float dt) {
  MyLayer::update(dt);
  data.elapsed_seconds += dt;
  auto& files = engine::FileUtils::getInstance();
  // While a move plays out, the player's files wait and coalesce; they go to disk together once
  // it has settled, so a crash loses at most the move being played.
  files.holdWrites(!move_finished && !game_ended);
  // A save written behind the frame reports how it went a frame or more later.
  if (auto written = files.takeWriteOutcome(SaveManager::file_path())) note_save_outcome(*written);
}

void Level::onExit() {
  save_game();
  engine::FileUtils::getInstance().holdWrites(false);
  AssetManager::get_instance()->set_theme(-1);
  MyLayer::onExit();
}

// --- hooks ---

void Level::generate_blocks() {
  if (!field->generate_blocks(calculator.number_of_types)) show_board_message();
}

// Some custom rules (two types and diagonals, say) allow no start without a line. The board is
// then played as it is, and the player is told why it starts with lines.
void Level::show_board_message() {
  const engine::Size size(layer_size.width * 0.8f, layer_size.height * 0.25f);
  SelfDestroyingPopup* popup =
      SelfDestroyingPopup::create(size, layer_center, 5.0f, "errorPopUpBG");
  if (!popup) return;
  if (TextBox* text = TextBox::create(board_message, true)) {
    text->set_values(size.width * 0.8f, size.height * 0.8f, size.height * 0.1f);
    popup->add_node(text);
  }
  addChild(popup, 999);
}

void Level::init_header() { header->enable_modules(Header::SCORE | Header::MULTIPLIER); }

void Level::init_field() {
  field->set_checking_modes(bools.horizontal_checking, bools.vertical_checking,
                            bools.major_diagonal_checking, bools.minor_diagonal_checking);
}

bool Level::swappable(IndexPair, IndexPair) { return true; }

bool Level::tappable(IndexPair) { return true; }

void Level::resume_play() {
  header->resume_timer();
  input_enabled = true;
}

void Level::pause_play() {
  input_enabled = false;
  header->pause_timer();
}

bool Level::save_game() {
  if (!savable || !saves_game() || bools.demo || !move_finished || game_ended) return true;
  const bool saved = LevelSaveManager::save_game(this);
  // Written behind, true only means the record is queued: the writer's outcome decides.
  if (!saved || !engine::FileUtils::getInstance().isWritingBehind()) note_save_outcome(saved);
  return saved;
}

void Level::note_save_outcome(bool saved) {
  if (saved) {
    save_failure_reported = false;
  } else if (!save_failure_reported) {
    save_failure_reported = true;
    if (LevelHooks::save_failed) LevelHooks::save_failed(*this);
  }
}

// --- touches ---

bool Level::on_touch_began(const engine::Vec2& location) {
  if (!input_enabled) return false;
  touch_begin = location;
  touch_claimed = true;
  return true;
}

void Level::on_touch_ended(const engine::Vec2& location) {
  const bool claimed = touch_claimed;
  touch_claimed = false;
  // A touch that began before the move or the end of the game started cannot start another.
  if (!input_enabled || !claimed) return;
  cascading = false;
  touch_end = location;
  if (!field->contains(touch_begin)) return;
  if (!field->contains(touch_end)) touch_end = field->crop_point_to_fit_field(touch_end);
  // The board's window sits at the level's origin, unscaled, so the level's points are already
  // in the space the board reads touches in.
  field->process_touch_begin(touch_begin);
  field->process_touch_end(touch_end);
  if (field->tapped) {
    if (!tappable(field->first)) return;
    const float t = field->apply_special();
    if (t == 0) return;
    move_started();
    block_actions(t);
    return;
  }
  if (!swappable(field->first, field->second) || !field->swap()) return;
  data.swaps = calculator.count_swap(bools.swap_limit);
  if (bools.demo && calculator.swapped >= demo_swaps) {
    exit_demo();
    return;
  }
  move_started();
  runDelayedAction(0.2f, engine::CallFunc::create([this] { block_actions(0.3f); }));
}
