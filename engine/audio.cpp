/*
 * Hands a clip and the source's volume to its engine's audio back end.
 */
#include "engine/audio.h"

#include "engine/engine.h"

namespace eng {

void AudioSource::PlayOneShot(const AudioClip& clip) const {
  engine().audio().Play(clip, volume);
}

}  // namespace eng
