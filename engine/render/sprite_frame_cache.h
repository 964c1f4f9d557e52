#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;

// Named pictures from theme atlases. A theme switch drops every frame and loads the new theme's
// atlas; a broken atlas changes nothing, so the frames already loaded keep working.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  static void destroyInstance();

  // Loads every frame of a property-list atlas and its page picture. False, with a logged
  // message, for a file that is missing, not an atlas, truncated, or has frames off its page.
  bool addSpriteFramesWithFile(const std::string& plistName);
  // The same from text already in memory; `plistPath` names the file for messages and locates the
  // page picture next to it.
  bool addSpriteFramesWithText(const std::string& text, const std::string& plistPath);
  void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
  std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  std::size_t size() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
};

}  // namespace engine
