#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_utils.h"

// Each fuzz run works in a private writable folder, in memory where the machine has one, so the
// atomic writes of the managers cost little; the folder goes when the run ends.
inline const std::string& fuzz_writable_dir() {
  // Never freed: the clean-up at exit still needs the name.
  static const std::string& dir = *new std::string([] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/tumbrix-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    engine::FileUtils::getInstance().setWritablePath(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzz_writable_dir(), ignored);
    });
    return pattern;
  }());
  return dir;
}

inline void fuzz_write_file(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(fuzz_writable_dir() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
