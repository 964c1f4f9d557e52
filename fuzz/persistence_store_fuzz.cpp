// "storeData.json" read through the store manager, then one change written back.
#include <cstdint>

#include "persistence_fuzz_dir.h"
#include "progress/store_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write_file(StoreManager::file_name, data, size);
  StoreManager::destroy_instance();
  StoreManager* store = StoreManager::get_instance();
  const int balance = store->get_currency();
  // The range starts below zero so that the lookups also meet a negative id.
  for (int id = -1; id <= 12; ++id) {
    (void)store->check_mode(id);
    (void)store->check_theme(id);
    (void)store->check_sound_pack(id);
  }
  (void)store->same_type_blocker_unlocked();
  if (size % 5 == 0) {
    store->add_currency(1);
    // At 2147483647 the sum balance + 1 would overflow an int, so the comparison is skipped there;
    // a lower balance, negative ones included, must rise by exactly one.
    if (balance < 2147483647 && store->get_currency() != balance + 1) __builtin_trap();
  }
  return 0;
}
