/*
 * Declares a statistics line whose form is decided by its value text. The creators all end in
 * create_with_string, which can also append the new item to a caller's list. A size of zero means
 * the name's natural size.
 */
#pragma once

#include <string>

#include "engine/core/math.h"
#include "progress/format_with_commas.h"
#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
}

// One line of a statistics list: a name flush left and its value flush right, or a centred
// title when there is no value.
class StatItem : public MyNode {
 public:
  static StatItem* create_with_string(const std::string& name, const std::string& value,
                                      NodeVector* out = nullptr,
                                      const engine::Size& size = engine::Size::ZERO,
                                      const engine::Vec2& padding = engine::Vec2::ZERO);
  // Defined here because it is a template; T can be whatever format_with_commas accepts, and the
  // result is passed on as text.
  template <typename T>
  static StatItem* create(const std::string& name, T value, NodeVector* out = nullptr,
                          const engine::Size& size = engine::Size::ZERO,
                          const engine::Vec2& padding = engine::Vec2::ZERO) {
    return create_with_string(name, format_with_commas(value), out, size, padding);
  }
  // A spacer line made of blanks, with both labels present, so get_value() is not null here.
  static StatItem* create_empty(NodeVector* out = nullptr,
                                const engine::Size& size = engine::Size::ZERO,
                                const engine::Vec2& padding = engine::Vec2::ZERO);
  // Same as passing an empty value to create_with_string.
  static StatItem* create_title(const std::string& name, NodeVector* out = nullptr,
                                const engine::Size& size = engine::Size::ZERO,
                                const engine::Vec2& padding = engine::Vec2::ZERO);

  void update_size() override;
  void update_position() override;

  engine::Label* get_name() const { return name; }
  // Null for a title.
  engine::Label* get_value() const { return value; }

 protected:
  StatItem() = default;
  // Returns false if the value label cannot be made; the creator then returns null and leaves the
  // list untouched.
  bool init_item(engine::Label* name_label, const std::string& value_text, const engine::Size& size,
                 const engine::Vec2& padding);

  engine::Label* name = nullptr;
  engine::Label* value = nullptr;
};
