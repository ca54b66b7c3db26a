// Any bytes as the promotion server's answer, handled by a hall as it
// arrives (getNetAppResponse) and bound to its slots (BindData). The hall
// is not on a scene and has no icons: nothing is downloaded, so an address
// in the answer never leaves the process.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/runtime/engine.h"
#include "game/promotion/app_list_reader.h"
#include "game/promotion/promotion_state.h"
#include "game/promotion/ui_dating.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static engine::Engine& running = (engine::setLogToStderr(false), engine::Engine::start());
  if (size < 1) return 0;
  resetPromotionState();
  engine::HttpResponse response;
  response.status = 200;
  response.succeeded = (data[0] & 2) == 0;
  response.body.assign(data + 1, data + size);
  engine::RefPtr<UIDating> hall = engine::makeRef<UIDating>(data[0] & 1);
  hall->getNetAppResponse(running.http(), response);
  hall->BindData();
  for (int slot = 0; slot < kHallSlots; ++slot) (void)hall->packageIdOf(slot);
  for (const MAppmodel& app : promotionState().apps) {
    if (slotOf(app) < 0 || slotOf(app) >= kHallSlots || pageOf(app) < 0 ||
        pageOf(app) >= kHallPages) {
      std::abort();
    }
  }
  return 0;
}
