#pragma once

#include <string>

// One row of the achievement table.
struct Achievement {
  Achievement(std::string title, std::string description, int service_number, int reward, int steps,
              bool hidden)
      : title(std::move(title)),
        description(std::move(description)),
        steps(steps),
        reward(reward),
        service_number(service_number),
        hidden(hidden) {}

  std::string title;
  std::string description;
  bool unlocked = false;  // in-memory copy of the stored flag
  int steps;
  int reward;          // coins paid on unlocking
  int service_number;  // the achievement's number on the platform's service
  bool hidden;         // left out of the statistics screen's list
};
