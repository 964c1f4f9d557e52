/*
 * Moves a CloudSave record between the live state and the cloud file. Both directions refuse to
 * start until the hooks are connected, because the record reads and writes through them.
 */
#include "persistence/cloud_save_manager.h"

#include <stdexcept>

#include "engine/platform/file_utils.h"
#include "persistence/cloud_save.h"

namespace {

void require_connection() {
  if (!CloudSaveHooks::connected()) throw std::runtime_error("the cloud save is not connected");
}

}  // namespace

bool CloudSaveManager::save() {
  require_connection();
  CloudSave record;
  record.fill();
  return engine::FileUtils::getInstance().writeDataToFile(record.serialize(),
                                                          CloudSave::file_path());
}

void CloudSaveManager::load() {
  require_connection();
  auto& files = engine::FileUtils::getInstance();
  const std::string path = CloudSave::file_path();
  const long long size = files.getFileSize(path);
  // A negative size means no file, and must be handled before the cast below, which would turn -1
  // into a huge number.
  if (size < 0) throw std::runtime_error("can't find file");
  // Checked before reading, so a huge file is never pulled into memory.
  if (static_cast<unsigned long long>(size) > CloudSave::max_file_bytes()) {
    throw std::runtime_error("cloud file damaged: too large");
  }
  const auto bytes = files.getDataFromFile(path);
  if (!bytes) throw std::runtime_error("can't find file");
  // The whole file is parsed before set() writes anything, so a damaged one throws with the live
  // state untouched.
  const CloudSave record = CloudSave::parse(*bytes);
  if (!record.set()) throw std::runtime_error("some files could not be written");
}
