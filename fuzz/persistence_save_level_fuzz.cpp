// The saved game's consumers: the checks a record passes after its checksum, and the level built
// from a record they accept, played for a moment on the headless game. The file's size and
// checksum are set right before the bytes are written, so mutations reach past the reader's gate
// (persistence_save_fuzz covers the gate itself).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/file_utils.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_loader.h"
#include "persistence/save_manager.h"
#include "support/headless_game.h"

namespace {

// One field the checksum covers: where it sits in the file and how its bytes become the field.
struct ChecksumField {
  std::function<void(SaveData&)> mark;  // gives the field a value unlike its default
  std::function<void(SaveData&, const unsigned char*)> read;
  size_t offset = 0;
};

uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The offsets are found by writing a record with one field changed and looking where the bytes
// differ, so they follow the writer rather than a copy of its layout.
std::vector<ChecksumField>& checksum_fields() {
  static std::vector<ChecksumField> fields = [] {
    auto i32 = [](int32_t LevelData::*member) {
      return ChecksumField{[member](SaveData& d) { d.level_data.*member = 12345; },
                           [member](SaveData& d, const unsigned char* p) {
                             d.level_data.*member = static_cast<int32_t>(le32(p));
                           }};
    };
    auto flag = [](bool LevelBools::*member) {
      return ChecksumField{[member](SaveData& d) { d.level_bools.*member = !(d.level_bools.*member); },
                           [member](SaveData& d, const unsigned char* p) {
                             d.level_bools.*member = p[0] == 1;
                           }};
    };
    std::vector<ChecksumField> list = {
        i32(&LevelData::width), i32(&LevelData::height), i32(&LevelData::timer_time),
        flag(&LevelBools::timer), flag(&LevelBools::fixed_time),
        flag(&LevelBools::reward_swaps_enabled),
        // A time whose lowest byte differs from the default's, so the first changed byte is the
        // field's first.
        ChecksumField{[](SaveData& d) {
                        const uint32_t bits = 0x3F800001u;
                        std::memcpy(&d.level_data.time_left, &bits, sizeof bits);
                      },
                      [](SaveData& d, const unsigned char* p) {
                        const uint32_t bits = le32(p);
                        std::memcpy(&d.level_data.time_left, &bits, sizeof bits);
                      }}};
    const std::vector<unsigned char> base = SaveManager::serialize(SaveGame{});
    for (ChecksumField& field : list) {
      SaveGame changed;
      field.mark(changed.data);
      const std::vector<unsigned char> bytes = SaveManager::serialize(changed);
      size_t at = 8;
      while (at < bytes.size() && bytes[at] == base[at]) ++at;
      if (at >= SaveManager::header_size) std::abort();
      field.offset = at;
    }
    return list;
  }();
  return fields;
}

void set_size_and_checksum(std::vector<unsigned char>& bytes) {
  if (bytes.size() < SaveManager::header_size) return;
  put32(bytes.data(), static_cast<uint32_t>(bytes.size()));
  SaveData data;
  for (const ChecksumField& field : checksum_fields()) field.read(data, bytes.data() + field.offset);
  put32(bytes.data() + 4, SaveManager::checksum(data));
}

void start_game() {
  static test_support::HeadlessGame* game = new test_support::HeadlessGame("tumbrix-fuzz-save");
  (void)game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_game();
  // Boards far beyond any mode's only cost time here; the reader's own limit is tested elsewhere.
  if (size > SaveManager::header_size + 4096) return 0;
  std::vector<unsigned char> bytes(data, data + size);
  set_size_and_checksum(bytes);
  if (!engine::FileUtils::getInstance().writeDataToFile(bytes, SaveManager::file_path())) std::abort();

  SaveLoad loaded = SaveManager::read_game();
  if (loaded.game.has_value() != (loaded.refusal == SaveRefusal::none)) std::abort();
  // A refused record is gone, so it is reported once and never retried.
  if (loaded.refusal == SaveRefusal::damaged || loaded.refusal == SaveRefusal::invalid) {
    if (SaveManager::file_exists()) std::abort();
  }
  if (!loaded.game) return 0;
  if (!SaveManager::check_save(*loaded.game)) std::abort();

  LoadedLevel restored = LevelLoader::restore(*loaded.game);
  if (!restored.level) {
    if (restored.refusal == SaveRefusal::none || SaveManager::file_exists()) std::abort();
    return 0;
  }
  if (restored.level->get_data().mode != loaded.game->data.level_data.mode) std::abort();
  auto* director = engine::Director::getInstance();
  director->replaceScene(SceneManager::create_scene(restored.level));
  test_support::step(20);
  director->replaceScene(engine::Scene::create());
  test_support::step(2);
  SaveManager::delete_file();
  return 0;
}
