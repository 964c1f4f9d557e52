#pragma once

// Hands the cloud file the achievement and store documents, and lets it rebuild their managers
// after a load, so no achievement pays twice and every screen shows the restored coins and
// unlocks without a restart. Part of start-up.
void connect_cloud_save();
