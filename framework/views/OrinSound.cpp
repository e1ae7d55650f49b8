/*
 * Forwards each call to the shared sound manager with VOLUME filled in for the plays. The manager
 * is looked up anew on each call, which may create it, and throws when there is no current scene.
 */
#include "framework/views/OrinSound.h"

#include "framework/views/OrinSoundManager.h"

void OrinSound::PlayBGM(Clip clip, float fadeTime) { OrinSoundManager::GetInstance().PlayBGM(std::move(clip), fadeTime, VOLUME); }

void OrinSound::StopBGM(float fadeTime) { OrinSoundManager::GetInstance().StopBGM(fadeTime); }

void OrinSound::PlayVoice(Clip clip, float fadeTime) {
  OrinSoundManager::GetInstance().PlayVoice(std::move(clip), fadeTime, VOLUME);
}

void OrinSound::StopVoice(float fadeTime) { OrinSoundManager::GetInstance().StopVoice(fadeTime); }

void OrinSound::PlaySE(const Clip& clip) { OrinSoundManager::GetInstance().PlaySE(clip, VOLUME); }
