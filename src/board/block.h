#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sprite.h"

class BlackHoleMotion;
#include "scoring/special_type.h"

// One cell's block. Blocks are reused for the whole game: a removed block rises unseen into the
// reservoir above the board and comes back with a new type, so its state is a few flags rather
// than a lifetime.
class Block : public engine::Sprite {
 public:
  // Side of one cell in the board's coordinates; every block has the same.
  static float spriteDimension;
  // A block is drawn this share of its cell wide and high, centred in it: the gaps show the
  // board's panel between the blocks and keep its frame clear of the outer ones.
  static constexpr float cellShare = 0.88f;
  // Hidden and removed blocks are drawn with this opacity.
  static int invisibleOpacity;

  // While one is alive, the blocks that change type share one look-up of each type's picture:
  // a refill of the biggest board retextures thousands of blocks with the same few pictures.
  // Only for a stretch of board work in which the theme cannot change.
  class PictureBatch {
   public:
    PictureBatch();
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

   private:
    friend class Block;
    struct Picture {
      int type;
      const std::string* path;
      std::shared_ptr<engine::SpriteFrame> frame;  // null when the picture cannot be shown
    };
    const Picture& picture(int type);

    std::vector<Picture> pictures;
    PictureBatch* outer;
  };

  static Block* create(int type);
  // Loads every picture a block can show (all the types the score can reach and the specials), so
  // a type or special joining mid-game does not stall the frame that refills the board.
  static void preload_pictures();
  using engine::Sprite::init;
  bool init(int type);

  void activate(int new_type);
  // Back in play with the type it has (an empty cell in the modes without new blocks).
  void activate_empty();
  // A combo's special block; row and column clears land only on a good enough roll.
  void activate_special(int special_type, int roll);
  void change_type(int new_type);
  void deactivate() { active = false; }
  // Consumed by a special effect: scored by count instead of as part of a line.
  void flag_to_specially_remove();

  bool is_active() const { return active; }
  bool is_inactive() const { return !active; }
  bool is_special() const { return Special::is_special(type); }

  // A fully transparent block is also taken out of the drawing walk, so the hidden reservoir
  // and faded blocks cost the engine nothing per frame; any opacity above 0 brings it back.
  void setOpacity(std::uint8_t opacity) override;

  void set_visible(int opacity);
  void set_invisible();
  // Picture of the block's type in the active theme, scaled to one cell.
  void retexture_sprite();
  // Ends any animation (such as a selected colour clear's pulse) and restores the cell's look.
  void reset_transformations();
  // The ordinary removal of a block of a found line: fades out and leaves an empty cell.
  void remove(float duration);

  // Removals by special effects. Each consumes the block at once (scored by count) and runs its
  // own animation; the block ends transparent on its cell, ready to rise with the next fall.
  // A row clear: the tapped block fades, the others fly out sideways, away from it.
  void remove_by_row_clear(float duration, int column, int tapped_column);
  // A column clear: the block drops out of the window.
  void remove_by_col_clear(float duration);
  // A colour clear: the block spins away to nothing where it stands.
  void remove_by_color_clear(float duration, const engine::Vec2& centre, float width);
  // A black hole: the block is drawn into the hole, sooner the closer it is (ratio 0 to 1);
  // the hole itself spins and fades last. With `motion`, a block other than the hole is moved by
  // that shared motion instead of by actions of its own, the same way.
  void remove_by_black_hole(float duration, float ratio, float width, const engine::Vec2& hole,
                            bool is_hole, BlackHoleMotion* motion = nullptr);
  // A bonus block cashed in by its own tap.
  void remove_by_bonus(float duration);

  bool active = false;
  bool visible = false;  // stays with the cell when blocks are swapped
  int type = 0;
  bool specially_removed = false;

 private:
  float cell_scale() const;
  // A bonus block destroyed by anything but its own tap or a colour clear.
  void note_careless_loss() const;

  const std::string* picture = nullptr;  // resolved path of the picture shown
};
