#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// Runs a program to its end and keeps what it printed (stdout and stderr together).
struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string output;
};

// `fileSizeLimit`: no file the program writes may grow past it, as on a full disk.
inline RunResult runProgram(const std::vector<std::string>& argv, const std::string& workDir,
                            rlim_t fileSizeLimit = RLIM_INFINITY) {
  int pipeFds[2];
  RunResult result;
  if (::pipe(pipeFds) != 0) return result;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (::chdir(workDir.c_str()) != 0) ::_exit(127);
    if (fileSizeLimit != RLIM_INFINITY) {
      // A write past the limit then fails with "file too large" instead of killing the program.
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  ::close(pipeFds[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return result;
}

// The first label of a dump that starts with `prefix` ("" when none does).
template <typename Json>
std::string labelStartingWith(const Json& dump, const std::string& prefix) {
  if (!dump.is_object() || !dump["labels"].is_array()) return "";
  for (const auto& label : dump["labels"]) {
    if (label.is_string() && label.template get<std::string>().rfind(prefix, 0) == 0) {
      return label.template get<std::string>();
    }
  }
  return "";
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder per test for the program to run in, removed afterwards.
struct WorkDir : test_support::TempFolder {
  WorkDir() : TempFolder("tumbrix-e2e") {}
};
