#pragma once

#include <string>
#include <unordered_map>

// One named asset (a picture or a sound): the file name it ships under, and the path lookups hand
// out right now. Themes and sound packs rewrite the path; the base name never changes, so switching
// back always starts from the original file name.
struct MemoryString {
  MemoryString() = default;
  MemoryString(const std::string& name, bool themable)
      : base_name(name), current_path(name), themable(themable) {}

  std::string base_name;
  std::string current_path;
  // Pictures that must look the same in every theme (the loading screen, the fallback picture)
  // are never rewritten.
  bool themable = false;
};

// Key -> asset entry; add() replaces an entry that is already there, so tables can be refilled.
class MemoryStringMap : public std::unordered_map<std::string, MemoryString> {
 public:
  void add(const std::string& key, const std::string& name, bool themable) {
    insert_or_assign(key, MemoryString(name, themable));
  }
};
