// The cloud file's reader: whatever it accepts must survive a write and a second read unchanged,
// and applying it to the player's files and managers must not fail in any other way.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "persistence/cloud_save.h"
#include "persistence/cloud_save_manager.h"
#include "persistence_fuzz_dir.h"
#include "progress/cloud_documents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_writable_dir();
  connect_cloud_save();
  const std::vector<unsigned char> bytes(data, data + size);
  CloudSave record;
  try {
    record = CloudSave::parse(bytes);
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::vector<unsigned char> written = record.serialize();
  if (CloudSave::parse(written).serialize() != written) abort();

  fuzz_write_file(CloudSave::path, data, size);
  try {
    CloudSaveManager::load();
  } catch (const std::runtime_error&) {
    // A part that could not be written back is reported; nothing else may escape.
  }
  return 0;
}
