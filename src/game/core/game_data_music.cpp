// The music button of the trainings and the score report.
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"

// Optionally flips the music switch, then brings the button picture and the playback in line with
// it. The flipped value is set before Doflush, which writes the whole state, so the store receives
// the new setting even when musicButton is null.
void GameData::refreshMusicSts(bool toggle, engine::Button* musicButton,
                               const std::string& musicPath) {
  GameData* data = sharedGameData();
  bool on = data->getBackGroundMusic();
  if (toggle) {
    on = !on;
    data->setBackGroundMusic(on);
    data->Doflush();
  }
  SoundManager* sound = SoundManager::sharedSoundManager();
  if (on) {
    if (musicButton) musicButton->loadTextureNormal(kMusicOnPicture, engine::TextureResType::Local);
    sound->playBackgroundMusic(musicPath);
  } else {
    if (musicButton)
      musicButton->loadTextureNormal(kMusicOffPicture, engine::TextureResType::Local);
    sound->stopBackgroundMusic();
  }
}
