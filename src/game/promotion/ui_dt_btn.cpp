#include "game/promotion/ui_dt_btn.h"

void UIDtBtn::PopDating(engine::Scene* /*scene*/) {
  // The button and the hall it opens are not part of the build yet: the
  // scenes that carry the overlay already call here, so nothing else changes
  // when it arrives.
}
