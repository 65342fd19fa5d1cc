// The static facades through which the game reaches the running engine.
#include "engine/announce.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/store.h"

namespace eng {

Vec2 Input::MousePosition() {
  return Engine::Current().pointer();
}
Vec2 Input::TouchPosition(int index) {
  // The engine follows a single pointer, so any other index gets a default Vec2.
  return index == 0 ? Engine::Current().pointer() : Vec2{};
}
int Input::TouchCount() {
  // A held mouse button counts as one touch; the count never exceeds 1.
  return Engine::Current().pointerHeld() ? 1 : 0;
}
bool Input::KeyHeld(int key) {
  return Engine::Current().keyHeld(key);
}

void Prefs::SetInt(const std::string& key, int value) {
  // Reaches the store at once; Frame commits it at its end unless commits are held.
  Engine::Current().store().Set(key, value);
}
int Prefs::GetInt(const std::string& key, int fallback) {
  return Engine::Current().store().Get(key, fallback);
}
bool Prefs::HasKey(const std::string& key) {
  return Engine::Current().store().Has(key);
}
void Prefs::DurablePoint() {
  // Does nothing when this thread has no current engine, unlike the reads and writes above, which
  // need one.
  if (Engine::HasCurrent()) Engine::Current().store().DurablePoint();
}
std::string Prefs::KeptAside() {
  return Engine::Current().store().keptAside();
}

void Prefs::HoldCommits(bool held) {
  if (Engine::HasCurrent()) Engine::Current().HoldCommits(held);
}

void Log::Info(const std::string& text) {
  // The flag tells an error (true) from plain information (false). Without a current engine the
  // line is dropped, so logging is possible even while an engine is being torn down.
  if (Engine::HasCurrent()) Engine::Current().log().Write(false, text);
}
void Log::Error(const std::string& text) {
  if (Engine::HasCurrent()) Engine::Current().log().Write(true, text);
}

int Random::Range(int min, int max) {
  // Draws from the engine's own generator, which reports to the recorder.
  return Engine::Current().random().Range(min, max);
}

PlatformKind Application::Platform() {
  return Engine::Current().platform();
}
void Application::RequestUnload() {
  Engine::Current().RequestUnload();
}
int Screen::Width() {
  return Engine::Current().screenWidth();
}
int Screen::Height() {
  return Engine::Current().screenHeight();
}
float Time::Now() {
  return Engine::Current().now();
}
float Time::Delta() {
  // Inside a fixed step this is the fixed 0.02 s, not the frame's time.
  return Engine::Current().delta();
}
void Time::WakeIn(float seconds) {
  Engine::Current().WakeIn(seconds);
}
bool Motion::Reduced() {
  // Without an engine the answer is full motion.
  return Engine::HasCurrent() && Engine::Current().reducedMotion();
}

void Announcer::Say(const std::string& text) {
  if (Engine::HasCurrent()) Engine::Current().Announce(text);
}

}  // namespace eng
