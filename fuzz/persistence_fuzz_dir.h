#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/platform/file_utils.h"
#include "support/temp_folder.h"

// Each fuzz run works in a private writable folder, in memory where the machine has one, so the
// atomic writes of the managers cost little; the folder goes when the run ends.
inline const std::string& fuzz_writable_dir() {
  static const test_support::TempFolder folder("tumbrix-fuzz", test_support::memory_temp_base());
  static const std::string dir = [] {
    engine::FileUtils::getInstance().setWritablePath(folder.path().string());
    return folder.path().string();
  }();
  return dir;
}

inline void fuzz_write_file(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(fuzz_writable_dir() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
