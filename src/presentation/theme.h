#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

// One visual style: a folder of pictures, three fonts, named text colours and named layout values.
// Every key has a built-in default, so a theme folder restyles the game with two small JSON files
// ("colors.json", "values.json") and optional font files that set any subset of keys.
class Theme {
 public:
  // Reads the theme's files at once; missing or broken files leave every key at its default.
  Theme(std::string name, std::string folder);

  void load_colors();
  void load_values();
  void load_fonts();
  // The first candidate that reads as a font, else `fallback`.
  std::string pick_font(const std::vector<std::string>& candidates,
                        const std::string& fallback) const;
  void log_broken_fonts(const std::vector<std::string>& broken, const std::string& reasons,
                        const std::string& used) const;

  // Takes every known colour key the document sets as a colour text; anything else is ignored.
  void read_colors(const nlohmann::json& document);
  // The document becomes the theme's values; members of the wrong type read as the default.
  void read_values(nlohmann::json document);

  // Sets colour from document[key] when that member is a string; otherwise leaves it alone.
  static void read_color(engine::Color4B& colour, const nlohmann::json& document,
                         const std::string& key);

  // A key the game does not know gives opaque grey, which stands out without being unreadable.
  engine::Color4B get_color(const std::string& key) const;

  // The theme's value for key when it is set with a fitting type (either kind of number serves
  // for int and float), else the built-in default. T is float, int or std::string.
  template <typename T>
  T get_value(const std::string& key) const;

  const std::string& get_name() const { return name; }
  const std::string& get_folder() const { return folder; }
  const std::string& get_font() const { return font; }
  const std::string& get_button_font() const { return button_font; }
  const std::string& get_congratulate_font() const { return congratulate_font; }
  const std::map<std::string, engine::Color4B>& get_colors() const { return colors; }
  const nlohmann::json& get_values() const { return values; }

  static const std::map<std::string, engine::Color4B>& default_colors();
  static const nlohmann::json& default_values();

 private:
  std::string folder;
  std::string font = "font.ttf";
  std::string button_font = "button_font.ttf";
  std::string congratulate_font = "congratulate_font.ttf";
  std::map<std::string, engine::Color4B> colors;
  nlohmann::json defaults;
  nlohmann::json values;
  std::string name;
};

template <>
float Theme::get_value<float>(const std::string& key) const;
template <>
int Theme::get_value<int>(const std::string& key) const;
template <>
std::string Theme::get_value<std::string>(const std::string& key) const;

// The active theme's colours, for the labels of every screen.
engine::Color4B GET_THEME_COLOR(const std::string& key);
engine::Color3B GET_THEME_COLOR_3B(const std::string& key);
