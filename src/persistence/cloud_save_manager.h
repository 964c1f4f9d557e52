#pragma once

// Packs the player's whole state into the cloud file and restores it from there; the host
// activity carries the file to the platform's cloud storage and back.
class CloudSaveManager {
 public:
  // Writes "cloudsave" atomically from the current state; false when it could not be written
  // (an earlier file then stays as it was).
  static bool save();
  // Reads "cloudsave" and overwrites the current state with it. Throws "can't find file" when
  // there is none, and the reason when the file is damaged; either way nothing has changed.
  // Throws "some files could not be written" when a part could not be written back.
  static void load();
};
