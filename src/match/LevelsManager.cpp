#include "match/LevelsManager.h"

#include <string>

#include "match/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "state/MConstants.h"

namespace {
Level* Entry(const std::vector<Handle<Level>>& list, const char* listName) {
  const int index = MConstants::CurrentLevelNumber - 1;
  Level* level = index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
  if (!level)
    Debug::LogError(std::string("LevelsManager: ") + listName + " has no level " +
                    std::to_string(MConstants::CurrentLevelNumber));
  return level;
}

Level* Free(const Handle<Level>& freeLevel) {
  if (!freeLevel) Debug::LogError("LevelsManager: the scene has no free level");
  return freeLevel.get();
}

void HideAll(const std::vector<Handle<GameObject>>& objects) {
  for (const Handle<GameObject>& o : objects)
    if (o) o->SetActive(false);
}

// Plays `clip` unless it last played less than `interval` seconds ago.
void PlayLimited(AudioSource* source, const AudioClip* clip, float& lastTime, float interval) {
  if (!source || !clip || Time::time() - lastTime < interval) return;
  lastTime = Time::time();
  source->PlayOneShot(*clip);
}
}  // namespace

void LevelsManager::PlayZombieHitSound() { PlayLimited(effectAudioSource.get(), zombieHitSound, hitTime, 0.5f); }

void LevelsManager::PlayPlayerHitSound() { PlayLimited(effectAudioSource.get(), playerHitSound, playerhitTime, 0.8f); }

Level* LevelsManager::CurrentLevel() const {
  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::FREE: return Free(freeLevel);
    case MConstants::GAME_MODES::SOCCER_MODE: return Entry(SoccerModeLevels, "SoccerModeLevels");
    case MConstants::GAME_MODES::LEVEL: return Entry(Levels, "Levels");
  }
  return nullptr;
}

Level* LevelsManager::CurrentSoccerLevel() const {
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE) return Free(freeLevel);
  return Entry(SoccerModeLevels, "SoccerModeLevels");
}

void LevelsManager::Awake() {
  reserveEnemiesList.clear();
  instance = this;
  Level* level = CurrentLevel();
  if (!level) return;
  const MConstants::GAME_MODES mode = MConstants::CurrentGameMode;
  HideAll(SoccerEnvList);
  if (mode != MConstants::GAME_MODES::LEVEL) {
    if (derbyEnv) derbyEnv->SetActive(false);
    const size_t theme = static_cast<size_t>(level->levelEnvSetting);
    if (theme < SoccerEnvList.size() && SoccerEnvList[theme]) SoccerEnvList[theme]->SetActive(true);
    if (mode == MConstants::GAME_MODES::FREE && freeModeLevel) freeModeLevel->SetActive(true);
  }
  level->gameObject().SetActive(true);
  SpwanPoints = level->SpwanPoints;
}
