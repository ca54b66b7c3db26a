#include "game/core/menu_music.h"

#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"

void showMenuMusic(engine::Button* musicButton) {
  const bool on = GameData::sharedGameData()->getBackGroundMusic();
  if (on) SoundManager::sharedSoundManager()->playBackgroundMusic(kMenuMusic);
  if (musicButton != nullptr) {
    musicButton->loadTextureNormal(on ? GameData::kMusicOnPicture : GameData::kMusicOffPicture,
                                   engine::TextureResType::Local);
  }
}

void toggleMenuMusic(engine::Button* musicButton) {
  GameData* data = GameData::sharedGameData();
  // Written before the flip as well, so whatever changed since the last
  // write reaches the store even if the process ends right after.
  data->Doflush();
  bool on = true;
  if (data->getBackGroundMusic()) {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    on = false;
  }
  data->setBackGroundMusic(on);
  data->Doflush();
  showMenuMusic(musicButton);
}
