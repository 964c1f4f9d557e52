/*
 * Keeps the balance and the unlock flags in one JSON document that is read afresh for each
 * question, so no copy here can go stale. The balance passes through text and scrambling on its
 * way in and out, and store_currency is the one place that writes it. Payments and earnings are
 * also counted in UserManager, and screens and sounds are reached through ProgressHooks, which may
 * be empty and are tested before each call.
 */
#include "progress/store_manager.h"

#include <cctype>
#include <limits>
#include <memory>

#include "engine/platform/file_utils.h"
#include "persistence/scrambling.h"
#include "progress/progress_hooks.h"
#include "progress/user_manager.h"

namespace {

// Holding the instance inside a function delays its creation to first use; pointers from
// get_instance() dangle after destroy_instance().
std::unique_ptr<StoreManager>& owner() {
  static std::unique_ptr<StoreManager> instance;
  return instance;
}

// Text to int as the C library reads it: leading white space, an optional sign, digits up to the
// first non-digit; nothing when there are no digits or the value leaves the 32-bit range.
std::optional<int> parse_leading_int(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
    // Stops long before long long could overflow. 2147483648 itself passes because it is the
    // magnitude of the smallest int: "-2147483648" is accepted, while the same digits without the
    // minus are refused by the range check below.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

std::function<void(int)> StoreManager::mode_unlocked;

StoreManager::StoreManager()
    : stored_(engine::FileUtils::getInstance().getWritablePath() + file_name) {
  stored_.update_json(json());
}

StoreManager* StoreManager::get_instance() {
  if (!owner()) owner().reset(new StoreManager());
  return owner().get();
}

void StoreManager::destroy_instance() { owner().reset(); }

std::string StoreManager::mode_key(int id) { return "MODE_" + std::to_string(id); }
std::string StoreManager::theme_key(int id) { return "THEME_" + std::to_string(id); }
std::string StoreManager::sound_pack_key(int id) { return "SOUNDPACK_" + std::to_string(id); }

int StoreManager::get_currency() const {
  auto stored = stored_.find_value<std::string>("Currency");
  if (!stored) return 0;
  return parse_leading_int(get_decoded_string(*stored)).value_or(0);
}

void StoreManager::store_currency(long long balance) {
  if (balance > std::numeric_limits<int>::max()) balance = std::numeric_limits<int>::max();
  if (balance < std::numeric_limits<int>::min()) balance = std::numeric_limits<int>::min();
  stored_.set_or_add_value<std::string>("Currency", get_encoded_string(std::to_string(balance)));
}

void StoreManager::add_currency(int n) {
  UserManager::add_currency_earned(n);
  // Added in long long so store_currency can clamp the sum: 2147483000 plus 1000 is stored as
  // 2147483647. The earned total above still counts the full n.
  store_currency(static_cast<long long>(get_currency()) + n);
  if (ProgressHooks::currency_added) ProgressHooks::currency_added(n);
  if (ProgressHooks::play_sound) ProgressHooks::play_sound("addCoins");
}

bool StoreManager::remove_currency(int n) {
  // Called before the balance is checked, so a refused payment triggers it too.
  if (ProgressHooks::currency_removing) ProgressHooks::currency_removing(n);
  const int balance = get_currency();
  if (balance < n) {
    const bool store_showing = ProgressHooks::store_is_showing && ProgressHooks::store_is_showing();
    if (!store_showing && ProgressHooks::open_store_popup) ProgressHooks::open_store_popup();
    return false;
  }
  store_currency(static_cast<long long>(balance) - n);
  UserManager::add_currency_spent(n);
  return true;
}

bool StoreManager::check_mode(int id) const {
  // These modes are open without any stored flag; 0 is the tutorial, 1 and 2 are Standard and
  // Championship.
  if (id >= 0 && id <= 2) return true;
  return stored_.find_value<bool>(mode_key(id)).value_or(false);
}

void StoreManager::unlock_mode(int id) {
  // Leaving early keeps a repeated unlock from being announced twice.
  if (check_mode(id)) return;
  stored_.set_or_add_value(mode_key(id), true);
  // Announced after the write, so a listener that calls check_mode(id) already finds the mode
  // unlocked.
  if (mode_unlocked) mode_unlocked(id);
}

void StoreManager::reset_modes() {
  for (const ModeEntry& mode : ProgressHooks::normal_modes) {
    // Modes 1 and 2 are skipped because check_mode grants them whatever the file says.
    if (mode.number != 1 && mode.number != 2)
      stored_.set_or_add_value(mode_key(mode.number), false);
  }
}

void StoreManager::reset_hardcore_modes() {
  for (const ModeEntry& mode : ProgressHooks::hardcore_modes) {
    stored_.set_or_add_value(mode_key(mode.number), false);
  }
}

bool StoreManager::check_theme(int id) const {
  if (id == 0) return true;
  return stored_.find_value<bool>(theme_key(id)).value_or(false);
}

void StoreManager::unlock_theme(int id) {
  if (check_theme(id)) return;
  // Unlike a mode's announcement, this hook runs before the flag is written, so check_theme(id)
  // still answers false inside it. Sound packs follow the same order.
  if (ProgressHooks::theme_unlocked) ProgressHooks::theme_unlocked(id);
  stored_.set_or_add_value(theme_key(id), true);
}

bool StoreManager::check_sound_pack(int id) const {
  if (id == 0) return true;
  return stored_.find_value<bool>(sound_pack_key(id)).value_or(false);
}

void StoreManager::unlock_sound_pack(int id) {
  if (check_sound_pack(id)) return;
  if (ProgressHooks::sound_pack_unlocked) ProgressHooks::sound_pack_unlocked(id);
  stored_.set_or_add_value(sound_pack_key(id), true);
}

bool StoreManager::same_type_blocker_unlocked() const {
  return stored_.find_value<bool>("SameTypeBlocker").value_or(false);
}

void StoreManager::unlock_same_type_blocker() { stored_.set_or_add_value("SameTypeBlocker", true); }
