#include "game/promotion/ui_privcy.h"

void UIPrivcy::PopPriv(engine::Scene* /*scene*/, int /*notice*/) {
  // The notice buttons are not part of the build yet; the home menu already
  // calls here so that it stays as it is when they arrive.
}
