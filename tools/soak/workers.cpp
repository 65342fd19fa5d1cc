#include "tools/soak/workers.h"

#include <signal.h>

#include <mutex>

namespace quintet::soak {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kLongestAgain = 512;

// Written before each game by its own thread, read by that thread's crash
// handler: plain bytes, nothing the handler would have to make.
thread_local long long tSeed = -1;
thread_local char tAgain[kLongestAgain];

const char* gTool = "";
struct sigaction gBefore[64];

void Write(const char* text) {
  for (size_t left = std::strlen(text); left > 0;) {
    ssize_t n = write(STDOUT_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// The number's digits, without anything a signal handler may not call.
const char* Digits(long long n, char (&out)[24]) {
  char* at = out + sizeof out - 1;
  *at = '\0';
  bool negative = n < 0;
  unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : n;
  do {
    *--at = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u > 0);
  if (negative) *--at = '-';
  return at;
}

// Once per thread: a crash that the sanitizer reports and then a signal would
// say it twice.
thread_local bool tSaid = false;

void SayCrash(int signal) {
  if (tSaid) return;
  tSaid = true;
  char digits[24];
  Write(gTool);
  if (tSeed < 0) {
    Write(": crashed outside a game");
  } else {
    Write(": seed ");
    Write(Digits(tSeed, digits));
    Write(" crashed");
  }
  if (signal > 0) {
    Write(" (signal ");
    Write(Digits(signal, digits));
    Write(")");
  }
  if (tSeed >= 0) {
    Write("; again with: ");
    Write(tAgain);
  }
  Write("\n");
}

void OnCrashSignal(int signal, siginfo_t* info, void* context) {
  SayCrash(signal);
  const struct sigaction& before = gBefore[signal];
  if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  } else {
    // The default action, once this handler returns and the signal is unblocked.
    ::signal(signal, SIG_DFL);
    raise(signal);
  }
}

void OnSanitizerDeath() {
  SayCrash(0);
}

}  // namespace
}  // namespace quintet::soak

// Given by the sanitizers' runtime when the program is built with one.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace quintet::soak {

void ReportCrashesWithSeed(const char* tool) {
  static std::once_flag once;
  std::call_once(once, [tool] {
    gTool = tool;
    for (int signal : kCrashSignals) {
      struct sigaction action = {};
      action.sa_sigaction = OnCrashSignal;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
      sigemptyset(&action.sa_mask);
      sigaction(signal, &action, &gBefore[signal]);
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
  });
}

void Playing(long long seed, const std::string& again) {
  tSeed = seed;
  size_t n = std::min(again.size(), kLongestAgain - 1);
  std::memcpy(tAgain, again.data(), n);
  tAgain[n] = '\0';
}

}  // namespace quintet::soak
