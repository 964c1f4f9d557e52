// The real program under long random play and under SIGKILL. The short form runs in `make test`
// (a few seconds); `make soak` runs the same tests for minutes on the sanitizer build with
// TUMBRIX_SOAK_SECONDS set. Every run prints its seed, so a finding can be played again with
// TUMBRIX_SOAK_SEED.
//
// The bot: every mode and the menus (no --mode), random touches, swaps, taps, back, background
// and foreground through the script driver, a dump after every few commands. In the dumps of one
// run: swaps are never negative, the score never falls within a game (save as a hardcore game
// ends: its score becomes the stage reached), and a board that takes input is full (save in the
// modes without a supply of new blocks, which empty as they are played).
//
// The kill test: a game is played with a dump after every settled move and killed at a random
// moment; every file in the data folder must then parse, and the game started again must stand at
// the last settled move or the one before it. The last settled move is the last one dumped or,
// when the kill came between a move's save and its dump, the one after it. Moves dumped within a
// quarter second of the kill may still wait for the writer behind the frame: headless play makes
// dozens of moves in that time, a player not one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "persistence/save_manager.h"
#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
constexpr int kMenus = -1;  // a run that starts on the loading screen and plays the menus

using Clock = std::chrono::steady_clock;

// How long a test goes on: the long form's seconds, or the short form's few runs.
double soak_seconds() {
  const char* text = std::getenv("TUMBRIX_SOAK_SECONDS");
  return text ? std::atof(text) : 0.0;
}

unsigned soak_seed() {
  if (const char* text = std::getenv("TUMBRIX_SOAK_SEED")) return static_cast<unsigned>(std::atoll(text));
  return static_cast<unsigned>(std::random_device{}());
}

std::vector<std::string> program_args(const WorkDir& dir, int mode, const std::string& script) {
  std::vector<std::string> argv = {kProgram,   "--headless",        "--data-dir", dir / "data",
                                   "--assets", TUMBRIX_ASSETS_DIR,  "--clock-ms", "1700000000000",
                                   "--script", script};
  if (mode != kMenus) {
    argv.push_back("--mode");
    argv.push_back(std::to_string(mode));
  }
  return argv;
}

nlohmann::json read_json(const std::string& path) {
  return nlohmann::json::parse(readText(path), nullptr, false);
}

// The modes without a supply of new blocks (Puzzle, Combo and their hardcore forms).
bool refills(int mode) { return mode != 3 && mode != 4 && mode != 9 && mode != 10; }

// A random script of `commands` commands with a dump after every few; returns the dump count.
int bot_script(std::mt19937& random, int commands, std::string& script) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::ostringstream out;
  int dumps = 0;
  for (int i = 0; i < commands; ++i) {
    const int kind = pick(0, 99);
    // Swaps and taps stay in the bottom-left 3 x 3 cells, which every mode's board has.
    if (kind < 35) {
      const int r = pick(0, 2), c = pick(0, 2);
      const bool across = pick(0, 1) == 0;
      const int r2 = across ? r : (r == 2 ? 1 : r + 1), c2 = across ? (c == 2 ? 1 : c + 1) : c;
      out << "swap " << r << ' ' << c << ' ' << r2 << ' ' << c2 << "\n";
    } else if (kind < 45) {
      out << "tap " << pick(0, 2) << ' ' << pick(0, 2) << "\n";
    } else if (kind < 70) {
      out << "touch " << pick(0, 431) << ' ' << pick(0, 767) << "\n";
    } else if (kind < 75) {
      out << "drag " << pick(0, 431) << ' ' << pick(0, 767) << ' ' << pick(0, 431) << ' '
          << pick(0, 767) << "\n";
    } else if (kind < 82) {
      out << "back\n";
    } else if (kind < 87) {
      out << "background\nwait " << pick(0, 3) << "\nforeground\n";
    } else {
      out << "wait " << pick(1, 30) / 10.0 << "\n";
    }
    if (i % 4 == 3) out << "dump d" << dumps++ << ".json\n";
  }
  out << "dump d" << dumps++ << ".json\n";
  script = out.str();
  return dumps;
}

// The invariants over one run's dumps, in order; each fault is a line of `faults`.
void check_dumps(const WorkDir& dir, int dumps, std::vector<std::string>& faults) {
  nlohmann::json previous;
  for (int i = 0; i < dumps; ++i) {
    const std::string name = "d" + std::to_string(i) + ".json";
    if (!dir.exists(name)) break;  // the script stopped before it (a swap after the game ended)
    const nlohmann::json dump = read_json(dir / name);
    if (!dump.is_object()) {
      faults.push_back(name + ": not a JSON object");
      continue;
    }
    if (!dump.contains("level")) {
      previous = nullptr;
      continue;
    }
    const nlohmann::json& level = dump["level"];
    const int mode = level.value("mode", -2);
    if (level.value("swaps_left", 0) < 0) faults.push_back(name + ": swaps below zero");
    if (level.value("input_enabled", false) && refills(mode)) {
      for (const auto& row : level["board"]) {
        if (row.get<std::string>().find('.') != std::string::npos) {
          faults.push_back(name + ": a hole in a board that takes input");
          break;
        }
      }
    }
    // The same game: same mode and no fewer swaps made than before. A hardcore game's final score
    // is the stage it reached, set as it ends, so its last step may fall.
    const bool hardcore_end = (mode == 9 || mode == 10) && level.value("game_ended", false);
    if (previous.is_object() && previous.value("mode", -3) == mode && !hardcore_end &&
        level.value("swapped", 0) >= previous.value("swapped", 0) &&
        level.value("score", 0ull) < previous.value("score", 0ull)) {
      faults.push_back(name + ": the score fell within a game of mode " + std::to_string(mode) +
                       " from " + previous["score"].dump() + " to " + level["score"].dump() +
                       " (swaps made " + previous["swapped"].dump() + ", then " +
                       level["swapped"].dump() + ")");
    }
    previous = level;
  }
}

TEST(SoakTest, BotPlaysEveryModeAndTheMenusKeepingTheDumpsInvariants) {
  const double seconds = soak_seconds();
  const unsigned seed = soak_seed();
  std::mt19937 random(seed);
  const auto start = Clock::now();
  int runs = 0, commands = 0, early_ends = 0;
  std::vector<std::string> faults;
  // The short form: one run of the menus and two modes; the long form cycles until time is up.
  const std::vector<int> starts = {kMenus, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (;;) {
    const int mode = seconds > 0 ? starts[runs % starts.size()] : (runs == 0 ? kMenus : runs * 5 % 11);
    if (seconds > 0 ? std::chrono::duration<double>(Clock::now() - start).count() >= seconds
                    : runs >= 3) {
      break;
    }
    WorkDir dir;
    std::string script;
    const int count = seconds > 0 ? 80 : 30;
    const int dumps = bot_script(random, count, script);
    dir.write("bot.txt", script);
    const RunResult r = runProgram(program_args(dir, mode, "bot.txt"), dir.path());
    ++runs;
    commands += count;
    // A swap or tap once the game is over ends the script with status 2; anything else is a fault.
    const bool ended_outside_level = r.status == 2 && r.output.find("needs a running level") != std::string::npos;
    if (r.status != 0 && !ended_outside_level) {
      faults.push_back("run " + std::to_string(runs) + " (mode " + std::to_string(mode) +
                       ") exited " + std::to_string(r.status) + ": " + r.output.substr(0, 2000));
    }
    if (ended_outside_level) ++early_ends;
    const size_t before = faults.size();
    check_dumps(dir, dumps, faults);
    if (faults.size() > before) std::cerr << "script of run " << runs << ":\n" << script;
  }
  std::cout << "soak: seed " << seed << ", " << runs << " runs, " << commands
            << " commands, " << early_ends << " ended by a swap outside a level, "
            << faults.size() << " findings\n";
  for (const auto& fault : faults) ADD_FAILURE() << fault << " (seed " << seed << ")";
  EXPECT_GT(runs, 0);
}

// Every file the game keeps in its data folder reads: JSON documents parse and a saved game passes
// its reader.
void check_data_files(const std::string& folder, std::vector<std::string>& faults) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".json") {
      if (read_json(entry.path().string()).is_discarded()) faults.push_back(name + " does not parse");
    } else if (name == SaveManager::file_name) {
      const std::string bytes = readText(entry.path().string());
      try {
        SaveManager::parse(std::vector<unsigned char>(bytes.begin(), bytes.end()));
      } catch (const std::exception& error) {
        faults.push_back(name + ": " + error.what());
      }
    }
  }
}

// The wall time in seconds, and when a file was last written on the same clock.
double wall_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double written_at(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
}

// How long the writer behind the frame may take to put a settled move on disk on a busy machine.
constexpr double kWriterGrace = 0.25;

pid_t start_program(const std::vector<std::string>& argv, const std::string& work_dir) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    if (::chdir(work_dir.c_str()) != 0) ::_exit(127);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

TEST(SoakTest, KilledDuringPlayTheGameResumesAtTheLastSettledMoveOrTheOneBefore) {
  const double seconds = soak_seconds();
  const unsigned seed = soak_seed();
  std::mt19937 random(seed);
  const auto start = Clock::now();
  // The modes that keep a saved game of every move.
  const int modes[] = {1, 2, 5, 6, 7, 8};
  constexpr int kMoves = 400;
  std::map<int, int> span_ms;
  for (int mode : modes) span_ms[mode] = seconds > 0 ? 6000 : 1500;
  int kills = 0, resumed_at_last = 0, resumed_after = 0, resumed_before = 0, unsaved = 0;
  int ended = 0, finished = 0, resumed_queued = 0;
  std::vector<std::string> faults;
  for (;;) {
    if (seconds > 0 ? std::chrono::duration<double>(Clock::now() - start).count() >= seconds
                    : kills >= 3 || kills + finished >= 10) {
      break;
    }
    const int mode = modes[(kills + finished) % 6];
    WorkDir dir;
    // Moves across the bottom rows, each settled before its dump.
    std::ostringstream script;
    for (int i = 0; i < kMoves; ++i) {
      script << "swap " << i % 4 << ' ' << i % 3 << ' ' << i % 4 << ' ' << i % 3 + 1
             << "\nwait 1.5\ndump m" << i << ".json\n";
    }
    dir.write("play.txt", script.str());
    const pid_t pid = start_program(program_args(dir, mode, "play.txt"), dir.path());
    ASSERT_GT(pid, 0);
    // Headless play outruns the clock, and a game can end early; a run that got through its
    // script was not killed, and the mode's next kill comes within the time that run took.
    const auto launched = Clock::now();
    const int delay = std::uniform_int_distribution<int>(30, span_ms[mode])(random);
    int status = 0;
    bool done = false;
    while (!done && Clock::now() - launched < std::chrono::milliseconds(delay)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      done = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (done) {
      ++finished;
      span_ms[mode] = std::max(50, static_cast<int>(0.9 * std::chrono::duration<double, std::milli>(
                                                               Clock::now() - launched).count()));
      continue;
    }
    const double killed_at = wall_seconds();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ++kills;
    const std::string tag = "kill " + std::to_string(kills) + " (mode " + std::to_string(mode) + ")";
    if (std::filesystem::exists(dir / "data")) check_data_files(dir / "data", faults);

    // The last dump written whole, and the game as the next start finds it.
    nlohmann::json last;
    // The last settled move dumped well before the kill: the program plays far faster than a
    // player, so a move dumped a few milliseconds before the kill may still be queued for the
    // writer behind the frame, which a player's pace always gives time to finish.
    int settled_long_before = 0;
    bool game_over = false;
    for (int i = 0; i < kMoves; ++i) {
      const std::string name = "m" + std::to_string(i) + ".json";
      if (!dir.exists(name)) break;
      const nlohmann::json dump = read_json(dir / name);
      // A game that ended (out of swaps or time) is no longer saved; the next start begins anew.
      if (dump.is_object() && (!dump.contains("level") || dump["level"].value("game_ended", false))) {
        game_over = true;
      }
      // Only a settled board counts: the dump of a move still falling is not what was saved.
      if (dump.is_object() && dump.contains("level") && dump["level"].value("input_enabled", false)) {
        last = dump["level"];
        if (written_at(dir / name) < killed_at - kWriterGrace) {
          settled_long_before = last.value("swapped", 0);
        }
      }
    }
    dir.write("look.txt", "dump resumed.json\n");
    const RunResult r = runProgram(program_args(dir, mode, "look.txt"), dir.path());
    const nlohmann::json resumed = read_json(dir / "resumed.json");
    if (r.status != 0 || !resumed.is_object() || !resumed.contains("level")) {
      faults.push_back(tag + ": the restart shows no game: " + r.output.substr(0, 500));
      continue;
    }
    if (game_over) {
      ++ended;
      continue;
    }
    const nlohmann::json& now = resumed["level"];
    const int swapped = now.value("swapped", -1);
    const int settled = last.is_object() ? last.value("swapped", 0) : 0;
    if (!last.is_object() && swapped <= 1) {
      ++unsaved;  // killed before the first settled move was dumped
    } else if (swapped == settled) {
      ++resumed_at_last;
      if (now["board"] != last["board"] || now["score"] != last["score"]) {
        faults.push_back(tag + ": resumed at move " + std::to_string(swapped) +
                         " with another board or score than that move left");
      }
    } else if (swapped == settled + 1) {
      ++resumed_after;  // the next move had settled and saved, its dump not yet written
    } else if (swapped == settled - 1) {
      ++resumed_before;  // the dumped move had settled, its save not yet written
    } else if (swapped < settled && swapped >= settled_long_before - 1) {
      ++resumed_queued;  // moves played within the writer's grace before the kill
    } else {
      faults.push_back(tag + ": resumed at move " + std::to_string(swapped) + ", the last dumped " +
                       std::to_string(settled));
    }
  }
  std::cout << "kill: seed " << seed << ", " << kills << " kills, " << resumed_at_last
            << " resumed at the last dumped move, " << resumed_after
            << " at the move after it (saved, not yet dumped), " << resumed_before
            << " at the move before it (dumped, not yet saved), " << resumed_queued
            << " further back within moves played in the last " << kWriterGrace * 1000
            << " ms, " << unsaved
            << " before the first move, " << ended << " after the game had ended, " << finished
            << " runs done before their kill, " << faults.size() << " findings\n";
  for (const auto& fault : faults) ADD_FAILURE() << fault << " (seed " << seed << ")";
}

}  // namespace
