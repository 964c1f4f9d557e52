/*
 * Each callback asks for the singleton when it is called, so after a rebuild the cloud save gets
 * the new managers' documents, not stale pointers.
 */
#include "progress/cloud_documents.h"

#include "persistence/cloud_save.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"

void connect_cloud_save() {
  CloudSaveHooks::achievements = [] { return &AchievementManager::get_instance()->get_stored(); };
  CloudSaveHooks::store_data = [] { return &StoreManager::get_instance()->get_stored(); };
  CloudSaveHooks::rebuild_managers = [] {
    AchievementManager::destroy_instance();
    StoreManager::destroy_instance();
  };
}
