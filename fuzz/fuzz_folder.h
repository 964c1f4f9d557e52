#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

// A private folder for one fuzz run's files, in memory where the machine has one; it goes when
// the run ends. Files are written with the bytes under test exactly.
inline const test_support::TempFolder& fuzz_folder() {
  static const test_support::TempFolder folder("tumbrix-fuzz", test_support::memory_temp_base());
  return folder;
}

inline std::string fuzz_file(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}
