/*
 * Forks a child whose standard output and error go to two temporary files, replaces it with the
 * requested program and waits for it, with or without a time limit. Because the output lands in
 * files and not in pipes, a child that prints a lot cannot block while the parent only waits. The
 * files are read once the child has been reaped, and then deleted.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "FileBytes.h"
#include "TempDir.h"

ProcessResult RunKickdrive(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return RunProgram(KD_EXECUTABLE, args, env);
}

ProcessResult RunProgram(const std::string& executable, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, double limitSeconds) {
  char outPath[] = "/tmp/kd-out-XXXXXX";
  char errPath[] = "/tmp/kd-err-XXXXXX";
  int outFd = mkstemp(outPath);
  int errFd = mkstemp(errPath);
  // Unless the test names one, the run gets a data folder of its own.
  TempDir dataDir;
  pid_t pid = fork();
  if (pid == 0) {
    // The game starts as a shell starts it, whatever the test ignores.
    signal(SIGXFSZ, SIG_DFL);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // Set before the loop over env, so that an entry of the caller's can replace or remove it.
    setenv("KICKDRIVE_DATA_DIR", dataDir.path().c_str(), 1);
    for (const std::string& e : env) {
      auto eq = e.find('=');
      std::string name = e.substr(0, eq), value = e.substr(eq + 1);
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv;
    // execv takes writable char pointers, so exe and copy own the text argv points into and must
    // live until the call.
    std::string exe = executable;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails; _exit leaves the exit handlers and stdio buffers copied from
    // the test process alone.
    _exit(127);
  }
  int status = 0;
  ProcessResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (limitSeconds > 0 && waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    kill(pid, SIGKILL);
    result.killed = true;
    break;
  }
  // The loop has already reaped a child that ended in time, so this waits only when there was no
  // limit or after the kill.
  if (limitSeconds <= 0 || result.killed) waitpid(pid, &status, 0);
  close(outFd);
  close(errFd);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadText(outPath);
  result.err = ReadText(errPath);
  unlink(outPath);
  unlink(errPath);
  return result;
}
